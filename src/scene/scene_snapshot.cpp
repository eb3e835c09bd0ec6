/*
 * Converts a GameState to an indented JSON document and back. toJson() and read() must agree on
 * keys and value types, and both use the same name tables for enums, so a change to one side needs
 * the other. Reading goes through Fields, which checks each value and throws a SnapshotError
 * naming the field's path; read() catches it and assigns the state only after the whole document
 * has passed. canvasSize() limits the pixel size, and read() applies it at scale 1.
 */
#include "scene_snapshot.h"

#include "message_quote.h"

#include "game_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// One enum value with its spelling in the document. The tables serve both directions, so renaming
// an entry makes documents written with the earlier name fail to load.
template <typename E>
struct EnumName {
    E value;
    const char* name;
};

constexpr EnumName<BalloonType> kBalloonTypes[] = {{BalloonType::normal, "normal"},
                                                   {BalloonType::golden, "golden"},
                                                   {BalloonType::bomb, "bomb"},
                                                   {BalloonType::heart, "heart"},
                                                   {BalloonType::freeze, "freeze"}};
constexpr EnumName<ParticleType> kParticleTypes[] = {{ParticleType::confetti, "confetti"},
                                                     {ParticleType::candy, "candy"},
                                                     {ParticleType::waterDrop, "waterDrop"},
                                                     {ParticleType::star, "star"},
                                                     {ParticleType::bubble, "bubble"}};
constexpr EnumName<ToyShooterType> kShooterTypes[] = {{ToyShooterType::safetyBow, "safetyBow"},
                                                      {ToyShooterType::carnivalDart, "carnivalDart"},
                                                      {ToyShooterType::toySlingshot, "toySlingshot"},
                                                      {ToyShooterType::bubbleBlaster, "bubbleBlaster"},
                                                      {ToyShooterType::magicWand, "magicWand"}};

// A value the table does not list is written as the table's first name, so a new enum value needs
// an entry to survive a round trip.
template <typename E, size_t N>
QString nameOf(const EnumName<E> (&table)[N], E value)
{
    for (const auto& entry : table) {
        if (entry.value == value)
            return QString::fromLatin1(entry.name);
    }
    return QString::fromLatin1(table[0].name);
}

QJsonObject point(QPointF p)
{
    return {{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}};
}

// A number as a person would write it: whole numbers in full, others as short as exact.
QString shown(double value)
{
    // The bound keeps the cast to qint64 in range and sends infinity to the line below; a NaN goes
    // there too, by failing the first comparison. So 3.0 shows as 3 and 2.5 as 2.5.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Thrown inside the reader only; read() turns it into its error text.
struct SnapshotError {
    // Starts with the place at fault, as in "balloons[2].radius: missing".
    QString message;
};

// Reads the fields of one JSON object, naming each by its path in errors.
class Fields {
public:
    Fields(const QJsonObject& object, QString path) : _object(object), _path(std::move(path)) {}

    // The root has an empty path, so its keys stand alone, while a nested one reads like
    // shooterPosition.x.
    QString path(const QString& key) const { return _path.isEmpty() ? key : _path + u'.' + key; }

    // A missing key is an error, not a default. A key holding null is found here and then refused
    // by the type check of the method that asked.
    QJsonValue value(const QString& key) const
    {
        const auto it = _object.constFind(key);
        if (it == _object.constEnd())
            throw SnapshotError{path(key) + QStringLiteral(": missing")};
        return *it;
    }
    // The base of number(), integer() and color(). It takes JSON numbers only, so the string "5"
    // is refused. Ruling out NaN here matters because a NaN would slip past the range comparisons
    // that follow.
    double finite(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            throw SnapshotError{path(key) + QStringLiteral(": expected a number")};
        return v.toDouble();
    }
    // A number from `low` to `high`; by default any place, speed, angle or time.
    double number(const QString& key, double low = -SceneSnapshot::kMaxMagnitude,
                  double high = SceneSnapshot::kMaxMagnitude) const
    {
        const double n = finite(key);
        // Both ends count as inside: with a range of 0 to 1, 1 passes and 1.01 is refused.
        if (n < low || n > high)
            throw SnapshotError{path(key) + QStringLiteral(": %1 is not a number from %2 to %3")
                                                .arg(shown(n), shown(low), shown(high))};
        return n;
    }
    qint64 integer(const QString& key) const
    {
        const double n = finite(key);
        // 9.0e15 lies just below two to the power 53, up to which a double holds every whole
        // number exactly, so the cast neither rounds nor overflows.
        if (n != std::floor(n) || std::abs(n) > 9.0e15)
            throw SnapshotError{path(key) + QStringLiteral(": expected a whole number")};
        return qint64(n);
    }
    Argb color(const QString& key) const
    {
        const double n = finite(key);
        // The bound is the largest 32-bit value, and fractions are refused. 0xFFFF5252, for one,
        // arrives as 4294922834.
        if (n != std::floor(n) || n < 0 || n > 4294967295.0)
            throw SnapshotError{path(key) + QStringLiteral(": expected a colour 0 to 4294967295")};
        return Argb(n);
    }
    bool boolean(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isBool())
            throw SnapshotError{path(key) + QStringLiteral(": expected true or false")};
        return v.toBool();
    }
    QString string(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isString())
            throw SnapshotError{path(key) + QStringLiteral(": expected a string")};
        return v.toString();
    }
    QString text(const QString& key, qsizetype maxLength) const
    {
        QString s = string(key);
        // size() counts UTF-16 units, so an emoji outside the basic plane uses up two of the
        // limit.
        if (s.size() > maxLength)
            throw SnapshotError{path(key) + QStringLiteral(": %1 characters, over the limit of %2")
                                                .arg(s.size())
                                                .arg(maxLength)};
        return s;
    }
    QJsonArray array(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isArray())
            throw SnapshotError{path(key) + QStringLiteral(": expected a list")};
        return v.toArray();
    }
    Fields object(const QString& key) const
    {
        const QJsonValue v = value(key);
        if (!v.isObject())
            throw SnapshotError{path(key) + QStringLiteral(": expected an object")};
        // The child carries its full path, so an error deep in the document still names its place.
        return Fields(v.toObject(), path(key));
    }
    template <typename E, size_t N>
    E name(const QString& key, const EnumName<E> (&table)[N]) const
    {
        const QString text = string(key);
        for (const auto& entry : table) {
            if (text == QLatin1String(entry.name))
                return entry.value;
        }
        // The name comes from the document, so it is escaped and cut to length before it enters
        // the message.
        throw SnapshotError{path(key) + QStringLiteral(": unknown name ") + quotedForMessage(text)};
    }

private:
    // Held by value, since object() and list() build a reader from a temporary QJsonObject.
    QJsonObject _object;
    QString _path;
};

// Calls `read` on every element of the list `key`, each as an object.
template <typename T, typename Read>
std::vector<T> list(const Fields& fields, const QString& key, Read read)
{
    const QJsonArray items = fields.array(key);
    std::vector<T> out;
    out.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Gives paths such as balloons[2], counted from 0, which the element's own fields extend
        // to balloons[2].radius.
        const QString itemPath = fields.path(key) + u'[' + QString::number(i) + u']';
        if (!items[i].isObject())
            throw SnapshotError{itemPath + QStringLiteral(": expected an object")};
        // A throw from read drops the elements gathered so far, so a list comes back complete or
        // not at all.
        out.push_back(read(Fields(items[i].toObject(), itemPath)));
    }
    return out;
}

}  // namespace

namespace SceneSnapshot {

// Gives the size of a canvas in device pixels, or nothing, with the reason in error, which may be
// null. The checks run from scale to sides to area, and each later one relies on those before it.
std::optional<QSize> canvasSize(QSizeF size, double scale, QString* error)
{
    auto fail = [&](const QString& message) -> std::optional<QSize> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // Put as a negated condition so that a NaN scale is refused too, since its comparisons are
    // false.
    if (!(scale > 0 && scale <= kMaxScale))
        return fail(QStringLiteral("scale: %1 is not a number above 0 and at most %2")
                        .arg(shown(scale), shown(kMaxScale)));
    // Part of a pixel needs a whole one, so sides round up: 333.5 at scale 1 becomes 334. The
    // small allowance absorbs rounding noise: 110 times 1.1 comes out a hair above 121 in doubles
    // and would otherwise become 122.
    const double w = std::ceil(size.width() * scale - 1e-6);
    const double h = std::ceil(size.height() * scale - 1e-6);
    auto side = [&](const char* field, double logical, double device) -> QString {
        // Written so that a NaN fails too.
        if (device >= 1 && device <= kMaxSide)
            return {};
        return QStringLiteral("%1: %2 at scale %3 is %4 device pixels, not 1 to %5")
            .arg(QLatin1String(field))
            .arg(shown(logical), shown(scale), shown(device))
            .arg(kMaxSide);
    };
    if (QString e = side("width", size.width(), w); !e.isEmpty())
        return fail(e);
    if (QString e = side("height", size.height(), h); !e.isEmpty())
        return fail(e);
    // Two sides within their limit can still multiply to too many pixels. The product is taken in
    // doubles, so it cannot wrap as an int could.
    if (w * h > double(kMaxPixels))
        return fail(QStringLiteral("width x height: %1 x %2 at scale %3 is %4 device pixels, over the budget of %5")
                        .arg(shown(size.width()), shown(size.height()), shown(scale), shown(w * h))
                        .arg(kMaxPixels));
    // Both are whole numbers from 1 to kMaxSide by now, so the casts lose nothing.
    return QSize(int(w), int(h));
}

// Each key written here is required by read(), which refuses a document lacking one. List order is
// kept, so a state read back holds its items in the same sequence.
QJsonObject toJson(const GameState& s)
{
    QJsonArray clouds;
    for (const GameCloud& c : s.clouds)
        clouds.append(QJsonObject{{QStringLiteral("x"), c.x},
                                  {QStringLiteral("y"), c.y},
                                  {QStringLiteral("speed"), c.speed},
                                  {QStringLiteral("width"), c.width},
                                  {QStringLiteral("height"), c.height}});
    QJsonArray balloons;
    // Colours and points travel as doubles, which keep whole numbers exact up to two to the power
    // 53. Popped balloons are written too, with their flag and age.
    for (const Balloon& b : s.balloons)
        balloons.append(QJsonObject{{QStringLiteral("x"), b.x},
                                    {QStringLiteral("y"), b.y},
                                    {QStringLiteral("type"), nameOf(kBalloonTypes, b.type)},
                                    {QStringLiteral("color"), double(b.color)},
                                    {QStringLiteral("radius"), b.radius},
                                    {QStringLiteral("speed"), b.speed},
                                    {QStringLiteral("wobbleSpeed"), b.wobbleSpeed},
                                    {QStringLiteral("wobbleAmplitude"), b.wobbleAmplitude},
                                    {QStringLiteral("wobblePhase"), b.wobblePhase},
                                    {QStringLiteral("isPopped"), b.isPopped},
                                    {QStringLiteral("popAge"), b.popAge},
                                    {QStringLiteral("points"), double(b.points)}});
    QJsonArray arrows;
    for (const Arrow& a : s.arrows)
        arrows.append(QJsonObject{{QStringLiteral("x"), a.x},
                                  {QStringLiteral("y"), a.y},
                                  {QStringLiteral("vx"), a.vx},
                                  {QStringLiteral("vy"), a.vy},
                                  {QStringLiteral("angle"), a.angle},
                                  {QStringLiteral("isActive"), a.isActive},
                                  {QStringLiteral("shooterType"), nameOf(kShooterTypes, a.shooterType)}});
    QJsonArray particles;
    for (const Particle& p : s.particles)
        particles.append(QJsonObject{{QStringLiteral("x"), p.x},
                                     {QStringLiteral("y"), p.y},
                                     {QStringLiteral("vx"), p.vx},
                                     {QStringLiteral("vy"), p.vy},
                                     {QStringLiteral("size"), p.size},
                                     {QStringLiteral("color"), double(p.color)},
                                     {QStringLiteral("opacity"), p.opacity},
                                     {QStringLiteral("maxLife"), p.maxLife},
                                     {QStringLiteral("life"), p.life},
                                     {QStringLiteral("type"), nameOf(kParticleTypes, p.type)},
                                     {QStringLiteral("rotation"), p.rotation},
                                     {QStringLiteral("rotationSpeed"), p.rotationSpeed}});
    QJsonArray texts;
    for (const FloatingText& t : s.floatingTexts)
        texts.append(QJsonObject{{QStringLiteral("x"), t.x},
                                 {QStringLiteral("y"), t.y},
                                 {QStringLiteral("text"), t.text},
                                 {QStringLiteral("color"), double(t.color)},
                                 {QStringLiteral("opacity"), t.opacity},
                                 {QStringLiteral("scale"), t.scale},
                                 {QStringLiteral("age"), t.age}});
    // With no active launcher the first of the list is written, so a state read back has one set
    // even where the saved one had none.
    const ToyShooter& shooter = s.activeShooter ? *s.activeShooter : ToyShooter::all().front();
    return QJsonObject{{QStringLiteral("format"), kFormat},
                       {QStringLiteral("width"), s.screenSize.width()},
                       {QStringLiteral("height"), s.screenSize.height()},
                       {QStringLiteral("freezeTimer"), s.freezeTimer},
                       {QStringLiteral("isPlaying"), s.isPlaying},
                       {QStringLiteral("isPaused"), s.isPaused},
                       {QStringLiteral("isGameOver"), s.isGameOver},
                       {QStringLiteral("isStageCleared"), s.isStageCleared},
                       {QStringLiteral("shooterPosition"), point(s.shooterPosition)},
                       {QStringLiteral("aimAngle"), s.aimAngle},
                       {QStringLiteral("aimPower"), s.aimPower},
                       {QStringLiteral("isAiming"), s.isAiming},
                       {QStringLiteral("activeShooter"), shooter.id.toString()},
                       {QStringLiteral("clouds"), clouds},
                       {QStringLiteral("balloons"), balloons},
                       {QStringLiteral("arrows"), arrows},
                       {QStringLiteral("particles"), particles},
                       {QStringLiteral("floatingTexts"), texts}};
}

QByteArray write(const GameState& state)
{
    // QJsonObject sorts its keys, so the text lists them in that order and not in the order of
    // toJson().
    return QJsonDocument(toJson(state)).toJson(QJsonDocument::Indented);
}

// Returns true with the state replaced, or false with the reason in error, which may be null.
// Members of the state that the document does not cover keep their values, and error is left alone
// on success.
bool read(const QByteArray& json, GameState& state, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // Checked before parsing, so an oversized document costs no parse work.
    if (json.size() > kMaxDocumentBytes)
        return fail(QStringLiteral("document: %1 bytes, over the limit of %2").arg(json.size()).arg(kMaxDocumentBytes));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("document: expected an object"));

    // Only a SnapshotError is turned into an error text; anything else thrown goes on to the
    // caller.
    try {
        const Fields root(doc.object(), QString());
        // Tested first, so a document of another kind is refused for its format and not for some
        // missing field.
        if (root.string(QStringLiteral("format")) != kFormat)
            throw SnapshotError{QStringLiteral("format: expected \"") + kFormat + u'"'};
        // Everything is read into temporaries first, so a refused document
        // leaves the model exactly as it was.
        const double width = root.number(QStringLiteral("width"), 1, kMaxSide);
        const QSizeF size(width, root.number(QStringLiteral("height"), 1, kMaxSide));
        // The ranges above already hold each side, so this adds the limit on the total number of
        // pixels. The inner error hides the parameter of that name, and the throw passes its text
        // on.
        if (QString error; !canvasSize(size, 1, &error))
            throw SnapshotError{error};
        // This has no range of its own: a negative timer is accepted, and the painter treats only
        // a value above 0 as frozen.
        const double freezeTimer = root.number(QStringLiteral("freezeTimer"));
        const bool isPlaying = root.boolean(QStringLiteral("isPlaying"));
        const bool isPaused = root.boolean(QStringLiteral("isPaused"));
        const bool isGameOver = root.boolean(QStringLiteral("isGameOver"));
        const bool isStageCleared = root.boolean(QStringLiteral("isStageCleared"));
        const Fields anchor = root.object(QStringLiteral("shooterPosition"));
        const QPointF shooterPosition(anchor.number(QStringLiteral("x")), anchor.number(QStringLiteral("y")));
        const double aimAngle = root.number(QStringLiteral("aimAngle"));
        // The painter places and sizes launcher parts by this pull, and kLauncherReach is worked
        // out for a full pull of 1, so nothing above that may come in.
        const double aimPower = root.number(QStringLiteral("aimPower"), 0, 1);
        const bool isAiming = root.boolean(QStringLiteral("isAiming"));
        const QString shooterId = root.string(QStringLiteral("activeShooter"));
        // Points into the list of ToyShooter::all() and ends up in the state, so that list must
        // outlive the state.
        const ToyShooter* shooter = nullptr;
        // The loop runs to the end, so if two rows shared an id the later one would be taken.
        for (const ToyShooter& row : ToyShooter::all()) {
            if (row.id == shooterId)
                shooter = &row;
        }
        if (!shooter)
            throw SnapshotError{QStringLiteral("activeShooter: unknown launcher ") + quotedForMessage(shooterId)};

        // This and the list readers below check fields in the order written, so the first bad one
        // is what gets reported.
        auto clouds = list<GameCloud>(root, QStringLiteral("clouds"), [](const Fields& f) {
            GameCloud c;
            c.x = f.number(QStringLiteral("x"));
            c.y = f.number(QStringLiteral("y"));
            c.speed = f.number(QStringLiteral("speed"));
            c.width = f.number(QStringLiteral("width"), 0, kMaxSide);
            c.height = f.number(QStringLiteral("height"), 0, kMaxSide);
            return c;
        });
        // Colour, radius and points are taken from the document and not derived from the type, so
        // a golden balloon keeps whatever values were saved with it.
        auto balloons = list<Balloon>(root, QStringLiteral("balloons"), [](const Fields& f) {
            Balloon b;
            b.x = f.number(QStringLiteral("x"));
            b.y = f.number(QStringLiteral("y"));
            b.type = f.name(QStringLiteral("type"), kBalloonTypes);
            b.color = f.color(QStringLiteral("color"));
            b.radius = f.number(QStringLiteral("radius"), 0, kMaxRadius);
            b.speed = f.number(QStringLiteral("speed"));
            b.wobbleSpeed = f.number(QStringLiteral("wobbleSpeed"));
            b.wobbleAmplitude = f.number(QStringLiteral("wobbleAmplitude"));
            b.wobblePhase = f.number(QStringLiteral("wobblePhase"));
            b.isPopped = f.boolean(QStringLiteral("isPopped"));
            b.popAge = f.number(QStringLiteral("popAge"));
            b.points = f.integer(QStringLiteral("points"));
            return b;
        });
        auto arrows = list<Arrow>(root, QStringLiteral("arrows"), [](const Fields& f) {
            Arrow a;
            a.x = f.number(QStringLiteral("x"));
            a.y = f.number(QStringLiteral("y"));
            a.vx = f.number(QStringLiteral("vx"));
            a.vy = f.number(QStringLiteral("vy"));
            a.angle = f.number(QStringLiteral("angle"));
            a.isActive = f.boolean(QStringLiteral("isActive"));
            a.shooterType = f.name(QStringLiteral("shooterType"), kShooterTypes);
            return a;
        });
        auto particles = list<Particle>(root, QStringLiteral("particles"), [](const Fields& f) {
            Particle p;
            p.x = f.number(QStringLiteral("x"));
            p.y = f.number(QStringLiteral("y"));
            p.vx = f.number(QStringLiteral("vx"));
            p.vy = f.number(QStringLiteral("vy"));
            // Size has a bound of its own; the other plain numbers here take the wide default,
            // which lets in negative values, and life is not compared with maxLife.
            p.size = f.number(QStringLiteral("size"), 0, kMaxParticleSize);
            p.color = f.color(QStringLiteral("color"));
            p.opacity = f.number(QStringLiteral("opacity"));
            p.maxLife = f.number(QStringLiteral("maxLife"));
            p.life = f.number(QStringLiteral("life"));
            p.type = f.name(QStringLiteral("type"), kParticleTypes);
            p.rotation = f.number(QStringLiteral("rotation"));
            p.rotationSpeed = f.number(QStringLiteral("rotationSpeed"));
            return p;
        });
        auto texts = list<FloatingText>(root, QStringLiteral("floatingTexts"), [](const Fields& f) {
            FloatingText t;
            t.x = f.number(QStringLiteral("x"));
            t.y = f.number(QStringLiteral("y"));
            t.text = f.text(QStringLiteral("text"), kMaxTextLength);
            t.color = f.color(QStringLiteral("color"));
            t.opacity = f.number(QStringLiteral("opacity"));
            t.scale = f.number(QStringLiteral("scale"), 0, kMaxTextScale);
            t.age = f.number(QStringLiteral("age"));
            return t;
        });

        // The document has passed whole by this point and no reader runs below, so the covered
        // members are replaced together.
        state.screenSize = size;
        state.freezeTimer = freezeTimer;
        state.isPlaying = isPlaying;
        state.isPaused = isPaused;
        state.isGameOver = isGameOver;
        state.isStageCleared = isStageCleared;
        state.shooterPosition = shooterPosition;
        state.aimAngle = aimAngle;
        state.aimPower = aimPower;
        state.isAiming = isAiming;
        state.activeShooter = shooter;
        state.clouds = std::move(clouds);
        state.balloons = std::move(balloons);
        state.arrows = std::move(arrows);
        state.particles = std::move(particles);
        state.floatingTexts = std::move(texts);
        return true;
    } catch (const SnapshotError& e) {
        return fail(e.message);
    }
}

}  // namespace SceneSnapshot
