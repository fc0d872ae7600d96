/*
 * Registers the compiled-in icon resources and builds their resource paths.
 */
#include "resources/Resources.h"

#include <QtCore/QtGlobal>

void InitResources()
{
    Q_INIT_RESOURCE(icons);
}

std::string IconResourcePath(const std::string& name)
{
    return ":/icons/" + name;
}
