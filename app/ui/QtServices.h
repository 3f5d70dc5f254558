/*
 * Declares the Qt-backed versions of the program's Dialogs, Shell and Clock services, each
 * overriding its base interface's methods. The clock reads the machine's local time.
 */
#pragma once

#include "Services.h"

class QWidget;

namespace qnr {

class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, const QString& caption, MessageIcon icon, MessageButtons buttons,
                   Answer defaultAnswer) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& startFolder) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& suggestedFile) override;
    bool choosePrinter(QPrinter& printer) override;
};

class DesktopShell : public Shell {
public:
    bool open(const QString& fileOrAddress) override;
    bool openFolder(const QString& folder) override;
};

class SystemClock : public Clock {
public:
    // The local date and time, read fresh on each call.
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace qnr
