/*
 * Defines out of line the caption most catalogue boxes share, which is applicationTitle unchanged,
 * and the notice text for a missing Escape connection.
 */
#include "Messages.h"

#include "AppInfo.h"

namespace qnr::msg {

QString applicationCaption()
{
    return applicationTitle();
}

QString noEscapeConnectionNotice()
{
    return QStringLiteral("The users cannot be read: the Escape database is not connected.\n"
                          "Set Escape=1 in section [General] of Config.ini and fill in section "
                          "[rIduza Terminal Settings], then start the program again.");
}

} // namespace qnr::msg
