#pragma once

#include <optional>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QPrinter;

namespace qnr {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// One message box of the program: text, caption, icon and buttons. Every message
// is defined once, in the catalogue (Messages.h).
struct Message {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    Answer defaultAnswer = Answer::Ok;
};

// Every message box, input box and file dialog of the program goes through here,
// so tests can script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const QString& text, const QString& caption, MessageIcon icon,
                           MessageButtons buttons = MessageButtons::Ok, Answer defaultAnswer = Answer::Ok) = 0;
    // No value when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = QString()) = 0;
    virtual std::optional<QString> openFile(const QString& title, const QString& filter,
                                            const QString& startFolder = QString()) = 0;
    // No value when the user cancels.
    virtual std::optional<QString> saveFile(const QString& title, const QString& filter,
                                            const QString& suggestedFile = QString()) = 0;

    // The printer dialog: the user chooses the printer, pages and copies. False when
    // cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;

    Answer show(const Message& m) { return message(m.text, m.caption, m.icon, m.buttons, m.defaultAnswer); }
};

class Shell {
public:
    virtual ~Shell() = default;
    // A file with its program, a web or mailto: address with the desktop's handler.
    virtual bool open(const QString& fileOrAddress) = 0;
    virtual bool openFolder(const QString& folder) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

struct Services {
    Dialogs& dialogs;
    Shell& shell;
    Clock& clock;
};

} // namespace qnr
