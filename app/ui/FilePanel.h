#pragma once

#include "ReportList.h"

#include <AttachedFiles.h>
#include <Messages.h>
#include <PathMapper.h>
#include <ProcedureTrap.h>
#include <Services.h>

#include <optional>
#include <QList>
#include <QWidget>
#include <vector>

class QPushButton;

namespace qnr {

// The attached-files list of a window (lvFilePath) with its commands: add a file
// (file dialog and description), remove a line from the list after the question,
// delete the clicked line's row, delete every stored row of the owner, save the
// list, and open a line's file through the shell and the mapped drives. The rows
// belong to one owner (a document, a quotation) that the window sets.
//
// A list is saved only against what was loaded: saving removes the rows of loaded
// lines the user removed and adds the lines the user added, so rows another
// workstation stored meanwhile stay, and a list never loaded deletes nothing.
class FilePanel : public QWidget {
    Q_OBJECT
public:
    // SaveList says "Deleted" and "Added" (a list replacing the stored one);
    // StoreNew says only "Added" (new lines being stored).
    enum class Command { Add, RemoveLine, DeleteLine, DeleteOld, SaveList, StoreNew };
    struct Button {
        Command command;
        QString caption;
        QString objectName;
        QString procedure; // the name its failures are logged under
    };

    FilePanel(AttachedFiles store, ProcedureTrap trap, Services services, const PathMapper& drives,
              QList<Button> buttons, QWidget* parent = nullptr);

    ReportListView* list() const { return m_list; }
    QPushButton* button(Command command) const;

    // The "Id" of lines added by the user where the family has no id of its own
    // (the quotation id in the register; none in the quotations browser).
    void setNewLineId(const QString& id) { m_newLineId = id; }
    // What the commands say when no owner is set yet.
    void setNoOwnerMessage(const Message& message) { m_noOwner = message; }

    // A new owner empties the list; nothing of the old owner's lines is kept.
    void setOwner(const QString& owner);
    const QString& owner() const { return m_owner; }
    bool isLoaded() const { return m_loaded.has_value(); }
    // Treats the current lines as stored (after a save made by the window itself).
    void markSaved();
    // A new owner that has nothing stored yet: the list counts as loaded and empty.
    void startEmpty(const QString& owner);

    std::vector<FileLine> lines() const;
    const std::optional<std::vector<FileLine>>& loadedLines() const { return m_loaded; }
    void appendLine(const FileLine& line);
    void clear();

    int clickedRow() const { return m_clickedRow; }
    QString clickedPath() const;

public Q_SLOTS:
    // The list as stored.
    bool reload();
    void addFile();
    void removeSelectedLine();
    void deleteClickedLine();
    bool deleteOld();
    bool saveList();
    bool storeNewLines();
    void lineClicked(int row);
    void lineDoubleClicked(int row);

Q_SIGNALS:
    void saved();

private:
    bool ownerChosen();
    bool save(Command command);
    QString procedure(Command command) const;

    AttachedFiles m_store;
    ProcedureTrap m_trap;
    Services m_services;
    const PathMapper& m_drives;
    QList<Button> m_buttons;
    QList<QPushButton*> m_pushButtons;
    ReportListView* m_list;
    Message m_noOwner;
    QString m_owner;
    QString m_newLineId;
    std::optional<std::vector<FileLine>> m_loaded;
    int m_clickedRow = -1;
};

// The five columns of a file list: "Id", "File Type", "Description", "File Name",
// "Path"; the line's tag holds the file type.
std::vector<ReportColumn> fileColumns();
ReportRow fileRow(const FileLine& line);
FileLine fileLineOf(const ReportRow& row);

// Opens a stored path (a Windows path reaches the disk through the mapped drives)
// with the shell, or says that the file cannot be found.
void openStoredFile(const QString& stored, const PathMapper& drives, Services services);

} // namespace qnr
