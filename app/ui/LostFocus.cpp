#include "LostFocus.h"

#include <QKeyEvent>
#include <QMetaObject>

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

namespace {

class ReturnFilter : public QObject {
public:
    ReturnFilter(QWidget* box, std::function<void()> action)
        : QObject(box)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (isPlainReturn(*static_cast<QKeyEvent*>(event)))
                QMetaObject::invokeMethod(this, m_action, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void onReturn(QWidget* box, std::function<void()> action)
{
    box->installEventFilter(new ReturnFilter(box, std::move(action)));
}

bool isPlainReturn(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat() &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace qnr
