#include <QtQml/QQmlExtensionPlugin>

// The screens are linked in as a static QML module.
Q_IMPORT_QML_PLUGIN(ZephyrixPlugin)
