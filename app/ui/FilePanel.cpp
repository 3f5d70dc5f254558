/*
 * Shows one owner's attached files in a report list, with buttons wired by Command, and stores
 * changes through AttachedFiles. ProcedureTrap logs and retries failures under each button's
 * procedure name. m_loaded holds the lines as last loaded or saved, or empty when nothing is
 * stored. save sends m_loaded together with the listed lines, so the store can tell removed lines
 * from added ones, and reload then refreshes both the list and m_loaded. m_clickedRow is the row
 * last clicked, reset whenever rows can shift. Store commands need an owner from setOwner or
 * startEmpty.
 */
#include "FilePanel.h"

#include "ReportList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qnr {

std::vector<ReportColumn> fileColumns()
{
    // The widths add up to 1.0. The column order must match fileRow and fileLineOf, and
    // clickedPath reads column 4 as the path.
    return {{QStringLiteral("Id"), 0.12},
            {QStringLiteral("File Type"), 0.06},
            {QStringLiteral("Description"), 0.25},
            {QStringLiteral("File Name"), 0.2},
            {QStringLiteral("Path"), 0.37}};
}

ReportRow fileRow(const FileLine& line)
{
    ReportRow row;
    row.cells = {line.id, line.fileType, line.description, line.fileName, line.path};
    row.tag = line.fileType;
    return row;
}

FileLine fileLineOf(const ReportRow& row)
{
    // A row with fewer cells yields empty strings for the missing fields instead of reading past
    // the end.
    auto cell = [&](int i) { return i < row.cells.size() ? row.cells[i] : QString(); };
    return {cell(0), cell(1), cell(2), cell(3), cell(4)};
}

void openStoredFile(const QString& stored, const PathMapper& drives, Services services)
{
    // A blank or whitespace-only path does nothing. A path the drives can't find, or one the shell
    // won't open, gets a message instead.
    if (stored.trimmed().isEmpty())
        return;
    const auto path = drives.existing(stored);
    if (!path) {
        services.dialogs.show(msg::fileNotFound(stored));
        return;
    }
    if (!services.shell.open(*path))
        services.dialogs.show(msg::nothingOpens(*path));
}

FilePanel::FilePanel(AttachedFiles store, ProcedureTrap trap, Services services, const PathMapper& drives,
                     QList<Button> buttons, QWidget* parent)
    : QWidget(parent)
    , m_store(std::move(store))
    , m_trap(std::move(trap))
    , m_services(services)
    , m_drives(drives)
    , m_buttons(std::move(buttons))
    , m_noOwner(msg::selectDocumentFirst())
{
    m_list = new ReportListView(this);
    m_list->setObjectName(QStringLiteral("lvFilePath"));
    m_list->setColumns(fileColumns());
    connect(m_list, &ReportListView::rowClicked, this, &FilePanel::lineClicked);
    connect(m_list, &ReportListView::rowDoubleClicked, this, &FilePanel::lineDoubleClicked);

    auto* row = new QHBoxLayout;
    // m_pushButtons is filled in the same order as m_buttons, so button() can match them by
    // position.
    for (const Button& b : m_buttons) {
        auto* push = new QPushButton(b.caption, this);
        push->setObjectName(b.objectName);
        m_pushButtons << push;
        row->addWidget(push);
        switch (b.command) {
        case Command::Add:
            connect(push, &QPushButton::clicked, this, &FilePanel::addFile);
            break;
        case Command::RemoveLine:
            connect(push, &QPushButton::clicked, this, &FilePanel::removeSelectedLine);
            break;
        case Command::DeleteLine:
            connect(push, &QPushButton::clicked, this, &FilePanel::deleteClickedLine);
            break;
        case Command::DeleteOld:
            connect(push, &QPushButton::clicked, this, &FilePanel::deleteOld);
            break;
        case Command::SaveList:
            connect(push, &QPushButton::clicked, this, &FilePanel::saveList);
            break;
        case Command::StoreNew:
            connect(push, &QPushButton::clicked, this, &FilePanel::storeNewLines);
            break;
        }
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(row);
}

QPushButton* FilePanel::button(Command command) const
{
    // The first button with that command wins; null when none has it.
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].command == command)
            return m_pushButtons[i];
    return nullptr;
}

QString FilePanel::procedure(Command command) const
{
    // Empty when no button carries the command; the result names the procedure for the trap.
    for (const Button& b : m_buttons)
        if (b.command == command)
            return b.procedure;
    return QString();
}

void FilePanel::clear()
{
    m_list->listModel()->clear();
    m_clickedRow = -1;
}

void FilePanel::setOwner(const QString& owner)
{
    m_owner = owner;
    // Not loaded: save then compares against an empty list, so until reload or startEmpty nothing
    // stored can be removed.
    m_loaded.reset();
    clear();
}

void FilePanel::startEmpty(const QString& owner)
{
    setOwner(owner);
    // Unlike setOwner alone, this marks the empty list as loaded.
    m_loaded = std::vector<FileLine>();
}

void FilePanel::markSaved()
{
    m_loaded = lines();
}

std::vector<FileLine> FilePanel::lines() const
{
    std::vector<FileLine> result;
    const ReportListModel* model = m_list->listModel();
    result.reserve(size_t(model->rowCount()));
    for (int i = 0; i < model->rowCount(); ++i)
        result.push_back(fileLineOf(model->rowAt(i)));
    return result;
}

void FilePanel::appendLine(const FileLine& line)
{
    m_list->listModel()->appendRow(fileRow(line));
}

QString FilePanel::clickedPath() const
{
    if (m_clickedRow < 0 || m_clickedRow >= m_list->listModel()->rowCount())
        return {};
    return m_list->listModel()->text(m_clickedRow, 4);
}

bool FilePanel::ownerChosen()
{
    if (!m_owner.isEmpty())
        return true;
    m_services.dialogs.show(m_noOwner);
    return false;
}

bool FilePanel::reload()
{
    // With no owner, or a failed load that the trap logged, the list and m_loaded stay as they
    // were.
    if (m_owner.isEmpty())
        return false;
    auto stored = m_trap.check(QStringLiteral("lvFilesload"), m_store.load(m_owner));
    if (!stored)
        return false;
    clear();
    std::vector<ReportRow> rows;
    rows.reserve(stored->size());
    for (const FileLine& line : *stored)
        rows.push_back(fileRow(line));
    m_list->listModel()->appendRows(std::move(rows));
    m_loaded = *stored;
    return true;
}

void FilePanel::addFile()
{
    if (!ownerChosen())
        return;
    const std::optional<QString> file =
        m_services.dialogs.openFile(QStringLiteral("Add Files"), QStringLiteral("All files (*)"));
    if (!file)
        return; // a cancelled dialog adds no line
    const msg::Prompt prompt = msg::fileDescription();
    // A cancelled description gives an empty one; the new line's id is m_newLineId.
    const QString description = m_services.dialogs.input(prompt.text, prompt.title).value_or(QString());
    appendLine(m_store.newLine(*file, description, m_newLineId));
}

void FilePanel::removeSelectedLine()
{
    // Works on the selected row, needs no owner and touches only the list; the store changes at
    // the next save.
    const int row = m_list->selectedRow();
    if (row < 0)
        return;
    if (m_services.dialogs.show(msg::areYouSure()) != Answer::Yes)
        return;
    m_list->listModel()->removeRow(row);
    // Later rows shift up, so the remembered click no longer points at the right line.
    m_clickedRow = -1;
}

void FilePanel::deleteClickedLine()
{
    if (!ownerChosen())
        return;
    // Uses the last clicked row, not the selection, and checks it against the current row count.
    if (m_clickedRow < 0 || m_clickedRow >= m_list->listModel()->rowCount()) {
        m_services.dialogs.show(msg::clickFileFirst());
        return;
    }
    const FileLine line = fileLineOf(m_list->listModel()->rowAt(m_clickedRow));
    auto removed = m_trap.retry(procedure(Command::DeleteLine), [&] { return m_store.deleteLine(m_owner, line); });
    if (removed)
        m_services.dialogs.show(msg::filesDeleted());
    // Whether it went now or was gone already, the list shows what is stored.
    reload();
}

bool FilePanel::deleteOld()
{
    if (!ownerChosen())
        return false;
    auto removed = m_trap.retry(procedure(Command::DeleteOld), [&] { return m_store.deleteOld(m_owner); });
    if (!removed)
        return false;
    // Nothing of the owner is stored now: a later save stores every listed line.
    m_loaded = std::vector<FileLine>();
    // The returned count tells whether any stored rows existed.
    m_services.dialogs.show(*removed > 0 ? msg::filesDeleted() : msg::noStoredFiles());
    return true;
}

bool FilePanel::saveList()
{
    return save(Command::SaveList);
}

bool FilePanel::storeNewLines()
{
    return save(Command::StoreNew);
}

bool FilePanel::save(Command command)
{
    if (!ownerChosen())
        return false;
    const std::vector<FileLine> listed = lines();
    // Never loaded counts as empty, so the save can only add lines.
    const std::vector<FileLine> loaded = m_loaded.value_or(std::vector<FileLine>());
    auto saved = m_trap.retry(procedure(command), [&] { return m_store.saveChanges(m_owner, loaded, listed); });
    if (!saved)
        return false;
    // SaveList reports a deletion and an addition; StoreNew reports only the addition.
    if (command == Command::SaveList)
        m_services.dialogs.show(msg::filesDeleted());
    m_services.dialogs.show(msg::filesAdded());
    // The list shows the stored rows, new ids and other workstations' rows included.
    reload();
    // Emitted even if the reload after the save failed.
    Q_EMIT this->saved();
    return true;
}

void FilePanel::lineClicked(int row)
{
    m_clickedRow = row;
}

void FilePanel::lineDoubleClicked(int row)
{
    // Records the row first, so clickedPath reads the line that was double-clicked.
    lineClicked(row);
    openStoredFile(clickedPath(), m_drives, m_services);
}

} // namespace qnr
