/*
 * A window that finds a goods-in note, lists its items with their certificates, checks on the
 * shared drive which certificate files exist, and builds a PDF paperwork pack from them. Reads go
 * through the certificates store on the Lomag connection, via m_trap, which hands back a value
 * only when the read succeeded. Slow work (file checks, opening and writing PDFs) goes through
 * m_task, and its result comes back to a second lambda in the window. m_note holds the note found
 * last and m_listed the items of the last finished listing; the pack commands need both, and take
 * their file list from m_files.
 */
#include "frmChk4Certs.h"

#include "PaperworkPack.h"
#include "PdfMerger.h"

#include <Artwork.h>
#include <Forms.h>
#include <LostFocus.h>
#include <ReportList.h>
#include <TaskBar.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <SafeSave.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace qnr::stock {

namespace {

// existing maps the path to one that is there, or none. A directory with that name does not count
// as a file.
bool certificateFileExists(const PathMapper& drives, const QString& certificateNumber)
{
    const auto file = drives.existing(certificatePath(certificateNumber));
    return file && QFileInfo(*file).isFile();
}

// The certificate files list: a hidden key, the certificate, whether its file is there.
namespace FileColumn {
// The Key column is kept out of sight by its 0.001 width in buildLists.
enum { Key, Certificate, Status };
}

// The tooltip of the four picture buttons, as the window has always had it.
const QString kAddToList = QStringLiteral("Πρόσθεση στην λίστα");

// Restores the cursor whenever the scope ends, early returns included. Qt stacks override cursors,
// so nested uses pair up.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmChk4Certs::frmChk4Certs(AppContext& context, const StockStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmChk4Certs")))
    , m_store(stores.certificates)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmChk4Certs"), QStringLiteral("Check for Certificates"),
                                     14400, 8900, QStringLiteral("..:: Check for Certificates from GIN ::.."));

    // Made in the order Tab goes through them.
    QWidget* find = buildSearchFrame();
    QWidget* noteFrame = buildNoteFrame();
    QWidget* commands = buildCommands();
    // Stays hidden unless FillGINSearch finds no connection.
    m_notConnected = makeLabel(this, QString(), QStringLiteral("lblNotConnected"));
    m_notConnected->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0);"));
    m_notConnected->setWordWrap(true);
    m_notConnected->hide();

    buildLists();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_panel = makeLabel(m_statusBar, QString(), QStringLiteral("Panel1"));
    m_statusBar->addWidget(m_panel, 1);
    m_task = new TaskBar(this, m_progress);

    auto* top = new QHBoxLayout;
    top->addWidget(find, 3);
    top->addWidget(noteFrame, 3);
    top->addWidget(commands, 2);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_items, 3);
    lists->addWidget(m_files, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(m_notConnected);
    layout->addLayout(lists, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_task);
    layout->addWidget(m_statusBar);

    // Runs last: without a connection it disables the buttons, boxes and combos it finds among the
    // children, so every control must exist by then.
    FillGINSearch();
}

// Finding a note: by text, by number and year, a certificate by its number.
QWidget* frmChk4Certs::buildSearchFrame()
{
    auto* find = makeFrame(this, QStringLiteral("Search for GIN"));
    m_search = makeTypeAheadCombo(find, QStringLiteral("cmbGINSearch"));
    auto* byText = makePictureButton(find, Picture::Search, kAddToList, QStringLiteral("cmdFillGrid"));
    connect(byText, &QPushButton::clicked, this, &frmChk4Certs::cmdFillGrid_Click);
    m_number = makeLineEdit(find, QStringLiteral("txtGIN"));
    // The hint texts start in the boxes and are cleared by eventFilter when the user moves in.
    m_number->setText(QStringLiteral("GIN Number"));
    m_year = makeLineEdit(find, QStringLiteral("txtGINYear"));
    m_year->setText(QStringLiteral("YY"));
    m_year->setMaximumWidth(60);
    auto* byNumber = makePictureButton(find, Picture::Search, kAddToList, QStringLiteral("Command4"));
    connect(byNumber, &QPushButton::clicked, this, &frmChk4Certs::Command4_Click);
    m_certificate = makeLineEdit(find, QStringLiteral("txtCertNumber"));
    m_certificate->setText(QStringLiteral("Certificate Number"));
    auto* checkOne = makePictureButton(find, Picture::View, kAddToList, QStringLiteral("Command5"));
    connect(checkOne, &QPushButton::clicked, this, &frmChk4Certs::Command5_Click);
    // Only the three line edits are filtered; the combo keeps its text.
    for (QLineEdit* box : {m_number, m_year, m_certificate})
        box->installEventFilter(this);
    // Return in a search box searches, as its button does.
    onReturn(m_search, [this] { cmdFillGrid_Click(); });
    onReturn(m_number, [this] { Command4_Click(); });
    onReturn(m_year, [this] { Command4_Click(); });
    onReturn(m_certificate, [this] { Command5_Click(); });
    auto* findGrid = new QGridLayout(find);
    findGrid->addWidget(m_search, 0, 0, 1, 3);
    findGrid->addWidget(byText, 0, 3);
    findGrid->addWidget(m_number, 1, 0);
    findGrid->addWidget(makeLabel(find, QStringLiteral("/")), 1, 1);
    findGrid->addWidget(m_year, 1, 2);
    findGrid->addWidget(byNumber, 1, 3);
    findGrid->addWidget(m_certificate, 2, 0, 1, 3);
    findGrid->addWidget(checkOne, 2, 3);
    findGrid->setColumnStretch(0, 1);
    return find;
}

// The note found last, and the command that lists its items.
QWidget* frmChk4Certs::buildNoteFrame()
{
    auto* noteFrame = makeFrame(this, QStringLiteral("GIN"));
    auto* list = makePictureButton(noteFrame, Picture::Add, kAddToList, QStringLiteral("cmdFillGIN"));
    connect(list, &QPushButton::clicked, this, &frmChk4Certs::cmdFillGIN_Click);
    auto* noteGrid = new QGridLayout(noteFrame);
    // m_noteLabels[0..3] get Id, Date, GIN and Client in the order showNote fills them, named
    // Label7 to Label10.
    const char* captions[4] = {"Id", "Date", "GIN", "Client"};
    for (int i = 0; i < 4; ++i) {
        m_noteLabels[i] = makeLabel(noteFrame, QString(), QStringLiteral("Label%1").arg(7 + i));
        m_noteLabels[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        noteGrid->addWidget(makeLabel(noteFrame, QString::fromLatin1(captions[i])), i, 0);
        noteGrid->addWidget(m_noteLabels[i], i, 1);
    }
    noteGrid->addWidget(makeLabel(noteFrame, QStringLiteral("List the items")), 4, 0);
    noteGrid->addWidget(list, 4, 1, Qt::AlignLeft);
    noteGrid->setColumnStretch(1, 1);
    return noteFrame;
}

// The pack, its contents and copies, with the counts of the last listing.
QWidget* frmChk4Certs::buildCommands()
{
    // Command9 is given no action.
    auto* commands =
        makeCommandGrid(this,
                        {{QStringLiteral("Create"), QStringLiteral("Command1"), [this] { Command1_Click(); }},
                         {QStringLiteral("Command2"), QStringLiteral("Command2"), [this] { Command2_Click(); }},
                         {QStringLiteral("Create w Water"), QStringLiteral("Command3"), [this] { Command3_Click(); }},
                         {QStringLiteral("ToC Create"), QStringLiteral("Command6"), [this] { Command6_Click(); }},
                         {QStringLiteral("Copy to Folder"), QStringLiteral("Command7"), [this] { Command7_Click(); }},
                         {QStringLiteral("Open GIN Folder"), QStringLiteral("Command8"), [this] { Command8_Click(); }},
                         {QStringLiteral("Command9"), QStringLiteral("Command9"), {}}},
                        2);
    // The cast relies on makeCommandGrid laying out with a QGridLayout. The three count labels for
    // Command2 go in rows 4 to 6, across both columns.
    auto* commandGrid = static_cast<QGridLayout*>(commands->layout());
    for (int i = 0; i < 3; ++i) {
        m_countLabels[i] = makeLabel(commands, QString(), QStringLiteral("Label%1").arg(2 + i));
        commandGrid->addWidget(m_countLabels[i], 4 + i, 0, 1, 2);
    }
    return commands;
}

// The note's items with their certificates, and the certificate files.
void frmChk4Certs::buildLists()
{
    m_items = new ReportListView(this);
    m_items->setObjectName(QStringLiteral("lvGINItems"));
    // Nine columns, in the order of the cells cmdFillGIN_Click writes for each item.
    m_items->setColumns({{QStringLiteral("Row"), 0.05},
                         {QStringLiteral("Part Number"), 0.15},
                         {QStringLiteral("Description"), 0.2},
                         {QStringLiteral("Qty"), 0.05},
                         {QStringLiteral("Lot Number"), 0.1},
                         {QStringLiteral("Certificate"), 0.15},
                         {QStringLiteral("File Status"), 0.08},
                         {QStringLiteral("Batch Number"), 0.1},
                         {QStringLiteral("Sales Order"), 0.1}});
    m_files = new ReportListView(this);
    m_files->setObjectName(QStringLiteral("lvchkIFFileExist"));
    m_files->setColumns(
        {{QStringLiteral("-"), 0.001}, {QStringLiteral("Certification"), 0.65}, {QStringLiteral("Status"), 0.33}});
}

bool frmChk4Certs::busy() const
{
    return m_task->busy();
}

QString frmChk4Certs::panelText() const
{
    return m_panel->text();
}

QString frmChk4Certs::workFile(const QString& name) const
{
    return QDir(m_context.programFolder).filePath(name);
}

bool frmChk4Certs::eventFilter(QObject* watched, QEvent* event)
{
    // The hint boxes empty when the user moves into them (a click, Tab, a
    // shortcut); not when the window or its frame gives the focus back to them.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                box->clear();
    }
    // The event is passed on, never consumed, so the box still takes the focus.
    return QWidget::eventFilter(watched, event);
}

bool frmChk4Certs::connectedOrSay()
{
    if (m_store.connected())
        return true;
    m_context.services.dialogs.show(msg::warehouseNotConnected());
    return false;
}

bool frmChk4Certs::noteOrSay()
{
    if (m_note)
        return true;
    m_context.services.dialogs.show(msg::findNoteFirst());
    return false;
}

void frmChk4Certs::FillGINSearch()
{
    // Cleared first, so a second call does not add the texts twice.
    m_search->clear();
    if (!m_store.connected()) {
        // Nothing here works without the warehouse database: say so once, in the
        // window as well, and keep the controls from pretending otherwise.
        m_notConnected->setText(msg::warehouseNotConnected().text);
        m_notConnected->show();
        // The labels and lists stay enabled; only controls the user acts through are turned off.
        for (QWidget* w : findChildren<QWidget*>())
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
                w->setEnabled(false);
        m_context.services.dialogs.show(msg::warehouseNotConnected());
        return;
    }
    if (auto texts = m_trap.check(QStringLiteral("FillGINSearch"), m_store.noteTexts()))
        m_search->addItems(*texts);
    // No entry is chosen until the user picks or types one.
    m_search->setCurrentIndex(-1);
}

void frmChk4Certs::showNote(const std::optional<NoteHeader>& note)
{
    // No note with that text: the previous one stays.
    if (!note)
        return;
    // m_note changes only when a note is found, and the four labels follow it.
    m_note = note;
    m_noteLabels[0]->setText(note->id);
    m_noteLabels[1]->setText(note->date.toString(QStringLiteral("dd/MM/yyyy")));
    m_noteLabels[2]->setText(note->gin);
    m_noteLabels[3]->setText(note->client);
}

void frmChk4Certs::findNote(const QString& procedure, const QString& ginText)
{
    if (!connectedOrSay())
        return;
    BusyCursor busy;
    // The outer value is empty when the read failed and nothing is shown. The inner one is empty
    // when no note has the text.
    if (auto note = m_trap.retry(procedure, [&] { return m_store.note(ginText); }))
        showNote(*note);
}

void frmChk4Certs::cmdFillGrid_Click()
{
    findNote(QStringLiteral("cmdFillGrid_Click"), m_search->currentText());
}

void frmChk4Certs::Command4_Click()
{
    findNote(QStringLiteral("Command4_Click"), noteTextFor(m_number->text(), m_year->text()));
}

bool frmChk4Certs::chkIFFileExists(const QString& certificateNumber) const
{
    return certificateFileExists(m_context.drives(), certificateNumber);
}

void frmChk4Certs::cmdFillGIN_Click()
{
    if (!connectedOrSay() || !noteOrSay())
        return;
    // Both lists and m_listed are emptied before the read, so a failed read or a stopped check
    // leaves nothing for the pack commands to use.
    m_items->listModel()->clear();
    m_files->listModel()->clear();
    m_listed.clear();
    std::optional<std::vector<NoteItem>> items;
    {
        BusyCursor busy;
        if (const auto read = m_trap.check(QStringLiteral("cmdFillGIN_Click"), m_store.items(m_note->id)))
            items = *read;
    }
    if (!items)
        return;
    if (items->empty()) {
        m_context.services.dialogs.show(msg::notMatchingRecords());
        return;
    }
    m_panel->setText(QStringLiteral("Records : ") + QString::number(items->size()));
    // The certificates are looked for on the shared drive, which may answer slowly.
    auto listed = std::make_shared<std::vector<NoteItem>>(std::move(*items));
    // Copied by value for the work, so it does not reach into m_context while it runs.
    const PathMapper drives = m_context.drives();
    m_task->run<std::vector<bool>>(
        QStringLiteral("Looking for the certificates"),
        [listed, drives](WorkProgress& progress) {
            std::vector<bool> found;
            const int total = int(listed->size());
            for (const NoteItem& item : *listed) {
                // Stopping returns an empty vector. An empty note never gets here, so the size
                // check below tells a stopped run apart.
                if (progress.cancelled())
                    return std::vector<bool>();
                // Reported before each check: for 3 items, (0, 3), (1, 3), (2, 3).
                progress.step(int(found.size()), total, QStringLiteral("Looking for the certificates"));
                found.push_back(certificateFileExists(drives, item.certificate));
            }
            return found;
        },
        [this, listed](std::vector<bool> found) {
            if (found.size() != listed->size())
                return; // stopped: the lists stay empty
            std::vector<ReportRow> itemRows;
            std::vector<ReportRow> fileRows;
            for (size_t i = 0; i < listed->size(); ++i) {
                const NoteItem& item = (*listed)[i];
                const QString status = found[i] ? QStringLiteral("Ok") : QStringLiteral("No Found");
                ReportRow row;
                row.cells = {item.nr,          item.partNumber, item.description, item.quantity,  item.lot,
                             item.certificate, status,          item.batch,       item.salesOrder};
                itemRows.push_back(row);
                ReportRow file;
                // The first cell is left empty for the hidden Key column. A missing file's status
                // cell is drawn red.
                file.cells = {QString(), item.certificate, status};
                if (status != QLatin1String("Ok"))
                    file.cellColors = {QColor(), QColor(), QColor(200, 0, 0)};
                fileRows.push_back(file);
            }
            m_items->listModel()->appendRows(std::move(itemRows));
            m_files->listModel()->appendRows(std::move(fileRows));
            m_items->resizeColumnsToContents();
            // Set only once both lists are filled, so its items match the rows of m_files by
            // index.
            m_listed = std::move(*listed);
        });
}

void frmChk4Certs::Command5_Click()
{
    // The typed number is checked as it stands; no note is needed.
    m_context.services.dialogs.show(chkIFFileExists(m_certificate->text()) ? msg::certificateInFolder()
                                                                           : msg::certificateNotFound());
}

void frmChk4Certs::Command2_Click()
{
    const ReportListModel* files = m_files->listModel();
    // The number of listed files and the first two certificate numbers; a label stays blank when
    // there are fewer.
    m_countLabels[0]->setText(QString::number(files->rowCount()));
    m_countLabels[1]->setText(files->rowCount() > 0 ? files->text(0, FileColumn::Certificate) : QString());
    m_countLabels[2]->setText(files->rowCount() > 1 ? files->text(1, FileColumn::Certificate) : QString());
}

QStringList frmChk4Certs::listedCertificates() const
{
    QStringList numbers;
    // Read from the file list in its order, certificates marked "No Found" included.
    for (int r = 0; r < m_files->listModel()->rowCount(); ++r)
        numbers << m_files->listModel()->text(r, FileColumn::Certificate);
    return numbers;
}

bool frmChk4Certs::leaveOutOrStop(const std::vector<PdfProblem>& problems)
{
    // No problems: the pack goes on without asking.
    if (problems.empty())
        return true;
    QStringList lines;
    for (const PdfProblem& p : problems)
        lines << QFileInfo(p.path).fileName() + QStringLiteral(": ") + p.reason;
    // A box that fits the screen: the first ones and how many more.
    constexpr int kShown = 25;
    // Up to 26 lines are shown whole. Past that the list is cut to 25 lines plus a count, so 30
    // problems show 25 and "... and 5 more".
    if (lines.size() > kShown + 1) {
        const qsizetype more = lines.size() - kShown;
        lines = lines.mid(0, kShown);
        lines << QStringLiteral("... and %1 more").arg(more);
    }
    // Yes goes on without those certificates; any other answer stops the pack.
    return m_context.services.dialogs.show(msg::certificatesLeftOut(lines)) == Answer::Yes;
}

QStringList frmChk4Certs::certificateFiles() const
{
    QStringList files;
    for (const QString& number : listedCertificates())
        files << m_context.drives().toNative(certificatePath(number)).value_or(certificatePath(number));
    return files;
}

void frmChk4Certs::makePack(const QString& contents, const QString& output, bool watermarked, bool openIt)
{
    // The pack is made in the window from the note (an empty header if none), m_listed, the files
    // and today's date. It is shared by both stages.
    auto pack = std::make_shared<PaperworkPack>(m_note.value_or(NoteHeader{}), m_listed, certificateFiles(),
                                                m_context.services.clock.now().date());
    const QString what = watermarked ? QStringLiteral("The paperwork pack") : QStringLiteral("The merge");
    m_task->run<std::vector<PdfProblem>>(
        QStringLiteral("Opening the certificates"),
        [pack, contents](WorkProgress& progress) { return pack->open(contents, progress); },
        [this, pack, output, watermarked, openIt, what](std::vector<PdfProblem> problems) {
            // A stopped run is reported as stopped, before any problem list is shown.
            if (m_task->stopped()) {
                m_context.services.dialogs.show(msg::workStopped(what));
                return;
            }
            // Asked in the window between the open and write stages, so the write starts only
            // after the user agrees.
            if (!leaveOutOrStop(problems))
                return;
            m_task->run<std::expected<int, QString>>(
                QStringLiteral("Writing the pack"),
                [pack, output, watermarked](WorkProgress& progress) {
                    // Makes the output's folder, with its parents, before writing.
                    QDir().mkpath(QFileInfo(output).path());
                    return pack->write(output, watermarked, progress);
                },
                [this, output, openIt, what](std::expected<int, QString> written) {
                    if (m_task->stopped()) {
                        m_context.services.dialogs.show(msg::workStopped(what));
                        return;
                    }
                    if (!written) {
                        m_context.services.dialogs.show(msg::packNotWritten(written.error()));
                        return;
                    }
                    // Opened only when asked for; if nothing opens the file, the user is told.
                    if (openIt && !m_context.services.shell.open(output))
                        m_context.services.dialogs.show(msg::nothingOpens(QDir::toNativeSeparators(output)));
                });
        });
}

void frmChk4Certs::Command1_Click()
{
    // Needs listed files; the note comes through value_or.
    if (m_files->listModel()->rowCount() == 0) {
        m_context.services.dialogs.show(msg::listNoteItemsFirst());
        return;
    }
    m_context.services.dialogs.show(msg::libraryVersion(PdfMerger::libraryVersion()));
    const QString target = QStringLiteral("c:\\tmp\\tmpPaperwork.pdf");
    const auto output = m_context.drives().toNative(target);
    if (!output) {
        m_context.services.dialogs.show(msg::driveNotMapped(target));
        return;
    }
    // No contents file, no watermark, and the result is not opened.
    makePack(QString(), *output, false, false);
}

bool frmChk4Certs::Command6_Click()
{
    if (!noteOrSay())
        return false;
    // The panel shows how many items the last listing held.
    const int n = int(m_listed.size());
    m_panel->setText(QString::number(n));
    m_context.services.dialogs.show(msg::libraryVersion(PdfMerger::libraryVersion()));
    // Only the contents pages, with no certificate files. They are written right away, not through
    // m_task.
    const PaperworkPack pack(*m_note, m_listed, {}, m_context.services.clock.now().date());
    const QString path = workFile(QStringLiteral("ToC_Certs.pdf"));
    if (pack.writeContents(path)) {
        m_context.services.dialogs.show(msg::contentsWritten(QDir::toNativeSeparators(path)));
        return true;
    }
    m_context.services.dialogs.show(msg::contentsNotWritten());
    return false;
}

void frmChk4Certs::Command3_Click()
{
    if (!noteOrSay())
        return;
    if (m_files->listModel()->rowCount() == 0) {
        m_context.services.dialogs.show(msg::listNoteItemsFirst());
        return;
    }
    // The old pack stays until the new one is whole: only the work files go.
    for (const char* name : {"tmpPaperwork.pdf", "ToC_Certs.pdf"})
        QFile::remove(workFile(QString::fromLatin1(name)));
    // Command6 checks the note again and writes ToC_Certs.pdf, which makePack below reads as the
    // contents.
    if (!Command6_Click())
        return; // without its contents pages there is no pack: said already
    m_context.services.dialogs.show(msg::libraryVersion(PdfMerger::libraryVersion()));
    // Watermarked into Paperwork.pdf in the program folder, and opened once written.
    makePack(workFile(QStringLiteral("ToC_Certs.pdf")), workFile(QStringLiteral("Paperwork.pdf")), true, true);
}

QString frmChk4Certs::ginFolder()
{
    // m_note must be set; every caller checks noteOrSay first. An empty return means stop, with
    // the reason already shown.
    if (ginFolderName(m_note->gin).isEmpty()) {
        m_context.services.dialogs.show(msg::noteFolderUnnamed(m_note->gin));
        return {};
    }
    const QString path = ginFolderPath(*m_note);
    // A path that is already there wins; otherwise the mapping of one still to be made.
    if (auto existing = m_context.drives().existing(path))
        return *existing;
    if (auto native = m_context.drives().toNative(path))
        return *native;
    m_context.services.dialogs.show(msg::driveNotMapped(path));
    return {};
}

void frmChk4Certs::Command7_Click()
{
    if (!noteOrSay())
        return;
    const QString folder = ginFolder();
    if (folder.isEmpty())
        return;
    const QString pack = workFile(QStringLiteral("Paperwork.pdf"));
    if (!QFileInfo::exists(pack)) {
        m_context.services.dialogs.show(msg::paperworkMissing(QDir::toNativeSeparators(pack)));
        return;
    }
    // Unlike Command8, a missing folder is created here.
    if (!QFileInfo(folder).isDir()) {
        m_context.services.dialogs.show(msg::folderDoesNotExist());
        // The year folder too, when this is the year's first note.
        if (!QDir().mkpath(folder)) {
            m_context.services.dialogs.show(msg::folderNotCreated(folder));
            return;
        }
        m_context.services.dialogs.show(msg::folderCreated());
    }
    const QString target = QDir(folder).filePath(QStringLiteral("Paperwork.pdf"));
    // The copy goes to SafeSave's part path and is committed only after the copy succeeds.
    SafeSave copy(target);
    if (!QFile::copy(pack, copy.partPath()) || !copy.commit()) {
        m_context.services.dialogs.show(msg::copyFailed(target));
        return;
    }
    m_context.services.dialogs.show(msg::certificatesCopied());
}

void frmChk4Certs::Command8_Click()
{
    if (!noteOrSay())
        return;
    const QString folder = ginFolder();
    if (folder.isEmpty())
        return;
    // A missing folder is only reported here, not created.
    if (!QFileInfo(folder).isDir()) {
        m_context.services.dialogs.show(msg::ginFolderMissing(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!m_context.services.shell.openFolder(folder))
        m_context.services.dialogs.show(msg::nothingOpens(QDir::toNativeSeparators(folder)));
}

} // namespace qnr::stock
