/*
 * Supplies the network and keyboard facts from the system: network checks go to the connection
 * module, and Caps Lock and Num Lock are read from the X11 keyboard indicator mask.
 */
#include "SystemFacts.h"

#include "CheckInternetConnectionModule.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <X11/XKBlib.h>

namespace qnr {

bool SystemNetworkFacts::internetConnected()
{
    return IsInternetConnected();
}

void SystemNetworkFacts::wanIp(QObject* context, std::function<void(const QString&)> done)
{
    // Without a network there is no point in asking for the page.
    if (!IsInternetConnected()) {
        // Queued rather than called at once, so done runs after this call returns, on context's
        // thread.
        QMetaObject::invokeMethod(
            context, [done] { done(QStringLiteral("error")); }, Qt::QueuedConnection);
        return;
    }
    fetchWanIp(context, std::move(done));
}

QString SystemNetworkFacts::lanIp()
{
    return LocalIp();
}

std::optional<unsigned> SystemKeyboardIndicators::indicatorState() const
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an X11 display the state is unknown rather than false, so both lock queries give
    // nullopt.
    if (!x11 || !x11->display())
        return std::nullopt;
    unsigned state = 0;
    if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return state;
}

std::optional<bool> SystemKeyboardIndicators::capsLock() const
{
    const auto state = indicatorState();
    // Bit 0x1 of the mask is read as Caps Lock; numLock reads bit 0x2 the same way.
    return state ? std::optional<bool>((*state & 0x1) != 0) : std::nullopt;
}

std::optional<bool> SystemKeyboardIndicators::numLock() const
{
    const auto state = indicatorState();
    return state ? std::optional<bool>((*state & 0x2) != 0) : std::nullopt;
}

} // namespace qnr
