#include "LostFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace qnr {

namespace {

class FocusLeftFilter : public QObject {
public:
    FocusLeftFilter(QWidget* widget, std::function<void()> handler)
        : QObject(widget)
        , m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_handler)
                m_handler();
        }
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onFocusLeft(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new FocusLeftFilter(widget, std::move(handler)));
}

} // namespace qnr
