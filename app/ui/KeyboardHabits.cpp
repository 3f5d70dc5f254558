/*
 * Makes a plain Return on a focused, enabled push or tool button outside any dialog click that
 * button, and eats the key. Every other event goes to the base filter unchanged.
 */
#include "KeyboardHabits.h"

#include "LostFocus.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace qnr {

bool KeyboardHabits::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    if (!isPlainReturn(*static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(watched, event);
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)))
        return QObject::eventFilter(watched, event);
    // Inside a dialog the key goes on, so the dialog's own default-button rule applies.
    if (!button->hasFocus() || !button->isEnabled() || qobject_cast<QDialog*>(button->window()))
        return QObject::eventFilter(watched, event);
    button->animateClick();
    return true;
}

} // namespace qnr
