#pragma once

#include <QObject>

namespace qnr {

// The keyboard as on any desktop, for every window of the program: Return (or
// Enter) on a focused push button presses it, as Space does. In a dialog the
// dialog's own default-button rule stays. Installed once on the application.
class KeyboardHabits : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qnr
