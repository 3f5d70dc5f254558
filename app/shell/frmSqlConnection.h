/*
 * Declares the connection settings window, which edits the three sections of the held settings and
 * can test them against the connections before saving.
 */
#pragma once

#include "ConnectionSettings.h"

#include <functional>
#include <QWidget>

class QLineEdit;
class QGroupBox;
class QPushButton;

namespace qnr {

// Shown only when a connection was refused at start-up: test and save the values.
class frmSqlConnection : public QWidget {
    Q_OBJECT
public:
    frmSqlConnection(const AppSettings& held, AppConnections& connections, Dialogs& dialogs, QString programFolder,
                     std::function<void()> endProgram, QWidget* parent = nullptr);

    SectionValues boxValues() const;

public Q_SLOTS:
    void cmdTest_Click();
    void cmdSave_Click();

private:
    // The seven line edits of one group, null until buildGroup stores the boxes it creates;
    // valuesOf reads all seven.
    struct Boxes {
        QLineEdit* TermId;
        QLineEdit* TermAway;
        QLineEdit* TermServer;
        QLineEdit* TermUserName;
        QLineEdit* TermPassword;
        QLineEdit* TermDatabase;
        QLineEdit* TermTimeOut;
    };
    QGroupBox* buildGroup(const QString& title, const QString& prefix, const QStringList& labels,
                          const TerminalSettings& values, Boxes& boxes, int leftTwips);
    TerminalSettings valuesOf(const Boxes& boxes, const TerminalSettings& held) const;

    // Held by reference: the settings supply the initial texts, TermDbType and the config path, so
    // they must outlive the window.
    const AppSettings& m_held;
    AppConnections& m_connections;
    Dialogs& m_dialogs;
    QString m_programFolder;
    std::function<void()> m_endProgram;
    Boxes m_vOffice{};
    Boxes m_escape{};
    Boxes m_lomag{};
};

} // namespace qnr
