#include "LostFocus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace qnr {

namespace {

// Holds back the deletion of a widget's ancestors (a window closed meanwhile)
// until the hold goes out of scope, then has them deleted. Not the widget
// itself: a filter added to it during its own event would see that event again.
class DeletionHold : public QObject {
public:
    explicit DeletionHold(QWidget* widget)
    {
        for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            ancestor->installEventFilter(this);
            m_targets.append(ancestor);
        }
    }
    ~DeletionHold() override
    {
        QList<QPointer<QObject>> held;
        for (const QPointer<QObject>& target : std::as_const(m_targets)) {
            if (!target)
                continue;
            target->removeEventFilter(this);
            if (m_held.contains(target.data()))
                held.append(target);
        }
        // Qt takes deleteLater() once per object, and it has been taken: deleted
        // from the application's events instead, once this event is done.
        if (!held.isEmpty())
            QMetaObject::invokeMethod(
                qApp,
                [held] {
                    for (const QPointer<QObject>& target : held)
                        delete target.data();
                },
                Qt::QueuedConnection);
    }
    DeletionHold(const DeletionHold&) = delete;
    DeletionHold& operator=(const DeletionHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        m_held.insert(watched);
        return true;
    }

private:
    QList<QPointer<QObject>> m_targets;
    QSet<QObject*> m_held;
};

class FocusLeftFilter : public QObject {
public:
    FocusLeftFilter(QWidget* widget, std::function<void()> handler)
        : QObject(widget)
        , m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* widget = static_cast<QWidget*>(watched);
            // A window closing takes the focus away too: nothing was left for
            // another field.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_handler &&
                widget->isVisible()) {
                // The handler may show a message, and the user close the window
                // while it is up: the window, this widget with it, goes once Qt
                // is done with the widget's event, not under it.
                const DeletionHold hold(widget);
                m_handler();
            }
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
