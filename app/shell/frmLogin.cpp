/*
 * Builds the login window and drives its login: the constructor lays out the two tabs and the
 * status bar, then fills the user list from the m_escape connection, disabling Log-in with a
 * notice when the connection is closed or the names cannot be read. Every login path (the button,
 * Enter in the password field, the logo double-click, Ctrl with a key on the small picture) ends
 * in cButLogin_Click, which hands the pair to LoginAttempts and acts on its result: hide on
 * success, refresh the attempt count, or close and end the program.
 */
#include "frmLogin.h"

#include "AppInfo.h"
#include "Artwork.h"
#include "CandyButton.h"
#include "Messages.h"
#include "Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qnr {

frmLogin::frmLogin(const data::Connection& escape, Dialogs& dialogs, std::function<void(const QString&)> loggedIn,
                   std::function<void()> endProgram, QWidget* parent)
    : QWidget(parent)
    , m_escape(escape)
    , m_dialogs(dialogs)
    , m_loggedIn(std::move(loggedIn))
    , m_endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("User Login"));

    m_version = new QLabel(QStringLiteral("QuinorAIS v.") + versionText(), this);
    m_version->setObjectName(QStringLiteral("Label1"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* loginPage = new QWidget;
    auto* companyPage = new QWidget;
    m_tabs->addTab(loginPage, QStringLiteral("Login"));
    m_tabs->addTab(companyPage, QStringLiteral(" Company Settings"));

    buildLoginPage(loginPage);
    buildCompanyPage(companyPage);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stBarLogin"));
    m_status->setSizeGripEnabled(false);
    // The panel takes the status bar's stretch, so the attempt text fills its width.
    m_attemptPanel = new QLabel(m_status);
    m_status->addWidget(m_attemptPanel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_version);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_status);
    resize(460, 300);

    // Runs after buildLoginPage and the status bar exist, since showAttempt and fillUsers write
    // into m_attemptPanel, m_notice and m_login.
    showAttempt();
    fillUsers();
    // Set after fillUsers so the clear() there runs first.
    m_users->setEditText(QString::fromLatin1(kDefaultUser));
    // The name is there already: the password is what the user types first.
    m_password->setFocus();
    setTabOrder(m_users, m_password);
}

// The logo, the user and password, the two buttons, the small picture of the
// quick login and the notice under them.
void frmLogin::buildLoginPage(QWidget* page)
{
    m_logo = new QLabel(page);
    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setPixmap(companyLogo(QSize(120, 120), devicePixelRatioF()));
    // The filter turns a double-click on the logo into Image1_DblClick.
    m_logo->installEventFilter(this);

    m_users = new QComboBox(page);
    m_users->setObjectName(QStringLiteral("cmbSelectUser"));
    m_users->setEditable(true);
    // A typed name stays text only and is never added to the list.
    m_users->setInsertPolicy(QComboBox::NoInsert);
    m_password = new QLineEdit(page);
    m_password->setObjectName(QStringLiteral("KeyPressedUserPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_remember = new QCheckBox(QStringLiteral("Remember me"), page);
    m_remember->setObjectName(QStringLiteral("Check1"));

    m_login = new CandyButton(page);
    m_login->setObjectName(QStringLiteral("cButLogin"));
    m_login->setCaption(QStringLiteral("    &Log-in"));
    m_login->setStyle(2);
    m_login->setColorScheme(1);
    m_login->setForeColor(Qt::white);
    m_exit = new CandyButton(page);
    m_exit->setObjectName(QStringLiteral("cButExit"));
    m_exit->setCaption(QStringLiteral("    &Cancel"));
    m_exit->setStyle(2);
    m_exit->setColorScheme(2);
    m_exit->setForeColor(Qt::white);
    connect(m_login, &CandyButton::Click, this, &frmLogin::cButLogin_Click);
    connect(m_exit, &CandyButton::Click, this, &frmLogin::cButExit_Click);
    // Enter in the fields logs in.
    connect(m_password, &QLineEdit::returnPressed, this, &frmLogin::cButLogin_Click);
    // Enter in the user field only moves on to the password; it does not log in.
    connect(m_users->lineEdit(), &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });

    m_picture3 = new QLabel(page);
    m_picture3->setObjectName(QStringLiteral("Picture3"));
    m_picture3->setPixmap(companyLogo(QSize(24, 24), devicePixelRatioF()));
    // StrongFocus lets the small picture take keyboard focus, which it needs to receive the key
    // presses eventFilter watches.
    m_picture3->setFocusPolicy(Qt::StrongFocus);
    m_picture3->installEventFilter(this);

    m_notice = new QLabel(page);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("color: #b00020;"));
    // Hidden until fillUsers has a reason to explain why Log-in is disabled.
    m_notice->hide();

    auto* grid = new QGridLayout(page);
    grid->addWidget(m_logo, 0, 0, 5, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Username"), page), 0, 1);
    grid->addWidget(m_users, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Password"), page), 1, 1);
    grid->addWidget(m_password, 1, 2, 1, 2);
    grid->addWidget(m_remember, 2, 2, 1, 2);
    grid->addWidget(m_login, 3, 2);
    grid->addWidget(m_exit, 3, 3);
    grid->addWidget(m_picture3, 4, 3, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(m_notice, 5, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
}

void frmLogin::buildCompanyPage(QWidget* page)
{
    auto* companyLayout = new QVBoxLayout(page);
    auto* bigLogo = new QLabel(page);
    bigLogo->setPixmap(companyLogo(QSize(220, 160), devicePixelRatioF()));
    companyLayout->addWidget(bigLogo, 0, Qt::AlignCenter);
}

void frmLogin::showAttempt()
{
    m_attemptPanel->setText(attemptsText(m_attempts.Prospathies()));
}

void frmLogin::fillUsers()
{
    m_users->clear();
    if (!m_escape.isOpen()) {
        m_notice->setText(msg::noEscapeConnectionNotice());
        m_notice->show();
        m_login->setEnabled(false);
        return;
    }
    // A failed read reports through its error, whose description becomes the notice.
    const auto names = loadUserNames(m_escape);
    if (!names) {
        m_notice->setText(names.error().description);
        m_notice->show();
        m_login->setEnabled(false);
        return;
    }
    m_users->addItems(*names);
}

void frmLogin::cButLogin_Click()
{
    // Enter in the password field and the quick-login paths call this slot directly, so this check
    // keeps a disabled button from logging in anyway.
    if (!m_login->isEnabled())
        return;
    const QString name = m_users->currentText();
    const LoginOutcome outcome = m_attempts.check(m_escape, name, m_password->text());
    switch (outcome.result) {
    case LoginResult::EmptyUser:
        m_dialogs.show(msg::chooseUser());
        return;
    case LoginResult::Success:
        // Hidden, not closed, so no close event is sent on success.
        m_userName = name;
        if (m_loggedIn)
            m_loggedIn(name);
        hide();
        return;
    case LoginResult::WrongPassword:
        // The attempt count in the status bar is refreshed from m_attempts after a wrong password.
        showAttempt();
        m_dialogs.show(msg::wrongKey());
        return;
    case LoginResult::Denied:
        m_dialogs.show(msg::loginDenied());
        // Denied and DatabaseError both close the window before calling endProgram, which may be
        // empty.
        close();
        if (m_endProgram)
            m_endProgram();
        return;
    case LoginResult::DatabaseError:
        // Without the users table nothing can go on: say why, then end.
        m_dialogs.show(msg::databaseFailure(outcome.error->description));
        close();
        if (m_endProgram)
            m_endProgram();
        return;
    }
}

void frmLogin::cButExit_Click()
{
    // Cancel ends the program the same way as a denied login, without any check.
    close();
    if (m_endProgram)
        m_endProgram();
}

void frmLogin::Image1_DblClick()
{
    // Fills the user and the password with built-in values and goes through the same login check
    // as a typed pair.
    m_users->setEditText(QString::fromLatin1(kDefaultUser));
    m_password->setText(QString::fromLatin1(kDefaultSqlPassword));
    cButLogin_Click();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_logo && event->type() == QEvent::MouseButtonDblClick) {
        Image1_DblClick();
        // Returning true consumes the double-click so the label sees nothing more.
        return true;
    }
    if (watched == m_picture3 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl, Shift and Alt are compared, so Ctrl+Shift+A gives Ctrl|Shift and does
        // nothing, while Ctrl+A matches.
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        // Pressing Ctrl itself already reports the Ctrl modifier; the key test waits for a second
        // key.
        if (mods == Qt::ControlModifier && key->key() != Qt::Key_Control) {
            m_users->setEditText(QString::fromLatin1(kCtrlQuickLoginUser));
            m_password->setText(QString::fromLatin1(kCtrlQuickLoginPassword));
            cButLogin_Click();
        }
        // Every key press on the small picture is consumed, whether or not it logged in.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qnr
