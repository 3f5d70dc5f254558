/*
 * Builds the connection settings window from three groups of seven boxes, one group per settings
 * section, placed in twips and filled from the held settings. Test and Update/Save both read the
 * boxes back through boxValues; Test shows the result of testConnections, while Save writes the
 * values to the held config path and, on success, ends the program.
 */
#include "frmSqlConnection.h"

#include "AppInfo.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qnr {

namespace {

// Sizes in twips, turned into pixels per axis for this widget.
constexpr int kGroupWidthTwips = 2300;
constexpr int kGroupTopTwips = 90;
constexpr int kNarrowWidthTwips = 2470;
constexpr int kWideWidthTwips = 7400;

} // namespace

frmSqlConnection::frmSqlConnection(const AppSettings& held, AppConnections& connections, Dialogs& dialogs,
                                   QString programFolder, std::function<void()> endProgram, QWidget* parent)
    : QWidget(parent)
    , m_held(held)
    , m_connections(connections)
    , m_dialogs(dialogs)
    , m_programFolder(std::move(programFolder))
    , m_endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("frmSqlConnection"));
    setWindowTitle(QStringLiteral("Σύνδεση με Sql"));

    const QStringList plainLabels = {"TermId",       "TermAway",     "TermServer", "TermUserName",
                                     "TermPassword", "TermDatabase", "TermTimeOut"};
    const QStringList greekLabels = {
        "Αριθμός Τερματικού", "Απομακρυσμένο", "Διακομιστής ( Server )", "Χρήστης", "Κωδικός Πρόσβασης",
        "Βάση Δεδομένων",     "TimeOut"};
    // Groups sit side by side: each left edge is the previous one plus the group width and a
    // 160-twip gap, giving 60, 2520 and 4980 twips.
    QGroupBox* first =
        buildGroup(QStringLiteral("Σύνδεση SQL "), QStringLiteral("txt"), plainLabels, held.vOffice, m_vOffice, 60);
    buildGroup(QStringLiteral("Σύνδεση Escape SQL "), QStringLiteral("txtEsc"), greekLabels, held.escape, m_escape,
               60 + kGroupWidthTwips + 160);
    buildGroup(QStringLiteral("Σύνδεση LoMag SQL "), QStringLiteral("txtLog"), greekLabels, held.lomag, m_lomag,
               60 + 2 * (kGroupWidthTwips + 160));

    // Needs the group geometry that buildGroup set, so the buttons are placed only after the
    // groups.
    const int buttonTop = first->geometry().bottom() + twipsToPixelsY(120, this);
    auto* test = new QPushButton(QStringLiteral("Test"), this);
    test->setObjectName(QStringLiteral("cmdTest"));
    auto* save = new QPushButton(QStringLiteral("Update/Save"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    // The two buttons share the group width, less a 60-twip gap between them.
    const int buttonWidth = (first->width() - twipsToPixelsX(60, this)) / 2;
    test->setGeometry(first->x(), buttonTop, buttonWidth, test->sizeHint().height());
    // QRect::right() is the last pixel column, so right() - width + 1 lines the save button's
    // right edge up with the group's.
    save->setGeometry(first->geometry().right() - buttonWidth + 1, buttonTop, buttonWidth, save->sizeHint().height());
    connect(test, &QPushButton::clicked, this, &frmSqlConnection::cmdTest_Click);
    connect(save, &QPushButton::clicked, this, &frmSqlConnection::cmdSave_Click);

    // With Escape "0" the window is 2470 twips wide, enough for the first group (60 + 2300) but
    // not the second, which starts at 2520; otherwise 7400 twips holds all three, the third ending
    // at 7280.
    const int width = twipsToPixelsX(held.Escape == QLatin1String("0") ? kNarrowWidthTwips : kWideWidthTwips, this);
    setFixedSize(width, test->geometry().bottom() + twipsToPixelsY(120, this));
}

QGroupBox* frmSqlConnection::buildGroup(const QString& title, const QString& prefix, const QStringList& labels,
                                        const TerminalSettings& values, Boxes& boxes, int leftTwips)
{
    auto* group = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(2);
    const QStringList keys = {"TermId",       "TermAway",     "TermServer", "TermUserName",
                              "TermPassword", "TermDatabase", "TermTimeOut"};
    const QStringList texts = {values.TermId,       values.TermAway,     values.TermServer, values.TermUserName,
                               values.TermPassword, values.TermDatabase, values.TermTimeOut};
    // keys, texts and targets run in parallel, so labels needs at least seven entries in the same
    // order.
    QLineEdit** targets[] = {&boxes.TermId,       &boxes.TermAway,     &boxes.TermServer, &boxes.TermUserName,
                             &boxes.TermPassword, &boxes.TermDatabase, &boxes.TermTimeOut};
    for (int i = 0; i < keys.size(); ++i) {
        layout->addWidget(new QLabel(labels[i], group));
        auto* box = new QLineEdit(texts[i], group);
        box->setObjectName(prefix + keys[i]);
        if (keys[i] == QLatin1String("TermPassword"))
            box->setEchoMode(QLineEdit::Password);
        layout->addWidget(box);
        *targets[i] = box;
    }
    // Height comes from the laid-out boxes; only position and width are fixed.
    group->setGeometry(twipsToPixelsX(leftTwips, this), twipsToPixelsY(kGroupTopTwips, this),
                       twipsToPixelsX(kGroupWidthTwips, this), group->sizeHint().height());
    return group;
}

TerminalSettings frmSqlConnection::valuesOf(const Boxes& boxes, const TerminalSettings& held) const
{
    TerminalSettings s;
    s.TermId = boxes.TermId->text();
    s.TermAway = boxes.TermAway->text();
    // TermDbType has no box, so it is carried over from the held section and survives a save.
    s.TermDbType = held.TermDbType;
    s.TermServer = boxes.TermServer->text();
    s.TermUserName = boxes.TermUserName->text();
    s.TermPassword = boxes.TermPassword->text();
    s.TermDatabase = boxes.TermDatabase->text();
    s.TermTimeOut = boxes.TermTimeOut->text();
    return s;
}

SectionValues frmSqlConnection::boxValues() const
{
    return {valuesOf(m_vOffice, m_held.vOffice), valuesOf(m_escape, m_held.escape), valuesOf(m_lomag, m_held.lomag)};
}

void frmSqlConnection::cmdTest_Click()
{
    // The boxes as typed are tested, not what the file holds.
    m_dialogs.show(testConnections(boxValues(), m_held, m_connections, m_programFolder));
}

void frmSqlConnection::cmdSave_Click()
{
    if (!saveConnectionSettings(m_held.configPath, boxValues())) {
        // On failure the window stays open so the values can be corrected and saved again.
        m_dialogs.show(msg::connectionSettingsNotSaved(m_held.configPath));
        return;
    }
    m_dialogs.show(msg::connectionSettingsSaved());
    // A successful save ends the program.
    if (m_endProgram)
        m_endProgram();
}

} // namespace qnr
