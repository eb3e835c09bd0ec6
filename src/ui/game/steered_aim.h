#pragma once

#include <QPointF>

class GameState;

// An aim made without a pointer (the arrow keys, a gamepad's stick), kept as
// the drag a mouse would make: the press point is the launcher and the drag
// point sits `pull` of a full pull away from it, opposite the direction the
// launcher points. It drives GameState's own drag operations, so the guide,
// the launcher and the rules are those of a mouse drag.
//
// The direction and the pull are remembered between shots, so a player can
// fire the same shot again at once.
class SteeredAim {
public:
    explicit SteeredAim(GameState& state);

    // True while this aim holds the model's drag; a drag the model dropped
    // (Escape, a menu, a mouse press) ends it.
    bool active() const;

    // Turns the launcher by `radians` (negative towards the left) and changes
    // the pull by `delta` (a fraction of a full pull), starting an aim from
    // the launcher's current direction when none is in progress.
    void nudge(double radians, double delta);
    // Points the launcher at `angle` with `pull` (0 to 1), as a stick does.
    void set(double angle, double pull);
    // Releases the aim, firing as a mouse release would; with no aim in
    // progress, fires the remembered shot at the launcher's direction.
    void fire();
    // Drops the aim without firing.
    void cancel();

    double angle() const { return _angle; }
    double pull() const { return _pull; }

private:
    void begin();
    void apply();

    GameState& _state;
    bool _active = false;
    double _angle = 0;
    double _pull;
};
