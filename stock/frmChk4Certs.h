#pragma once

#include "CertificatesStore.h"
#include "PdfMerger.h"
#include "StockStores.h"

#include <AppContext.h>

#include <optional>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;

namespace qnr {
class TaskBar;
}

namespace qnr {
class ReportListView;
}

namespace qnr::stock {

// Certificates from goods-in notes: a note found by its text or its number and
// year, its items with the state of their certificate files, the contents page,
// and the paperwork pack (contents and certificates in one PDF with the "TRUE
// COPY" watermark), copied into the client's folder of the note.
class frmChk4Certs : public QWidget {
    Q_OBJECT
public:
    frmChk4Certs(AppContext& context, const StockStores& stores, QWidget* parent = nullptr);

    // The note found last, as the four labels show it.
    const std::optional<NoteHeader>& currentNote() const { return m_note; }
    ReportListView* itemsList() const { return m_items; }
    ReportListView* fileList() const { return m_files; }
    QString panelText() const;
    // The folders and files the commands work with, as native paths.
    QString workFile(const QString& name) const;

public Q_SLOTS:
    void FillGINSearch();
    void cmdFillGrid_Click();
    void Command4_Click();
    void cmdFillGIN_Click();
    void Command5_Click();
    void Command2_Click();
    void Command1_Click();
    bool Command6_Click();
    void Command3_Click();
    void Command7_Click();
    void Command8_Click();

    bool chkIFFileExists(const QString& certificateNumber) const;

public:
    // True while long work (looking for files, making a pack) runs.
    bool busy() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchFrame();
    QWidget* buildNoteFrame();
    QWidget* buildCommands();
    void buildLists();
    bool connectedOrSay();
    bool noteOrSay();
    void showNote(const std::optional<NoteHeader>& note);
    void findNote(const QString& procedure, const QString& ginText);
    QStringList listedCertificates() const;
    QStringList certificateFiles() const;
    // Asks whether to go on without the files that cannot go in; true without any.
    bool leaveOutOrStop(const std::vector<PdfProblem>& problems);
    // The certificates merged into `output` (after the contents pages when given),
    // away from the window's thread, asking in between about what is left out.
    void makePack(const QString& contents, const QString& output, bool watermarked, bool openIt);
    // The GIN folder of the current note as a native path; empty (said) when it
    // cannot be made.
    QString ginFolder();

    AppContext& m_context;
    ProcedureTrap m_trap;
    CertificatesStore m_store;
    std::optional<NoteHeader> m_note;
    std::vector<NoteItem> m_listed;

    QComboBox* m_search;
    QLineEdit* m_number;
    QLineEdit* m_year;
    QLineEdit* m_certificate;
    QLabel* m_noteLabels[4];  // Label7..Label10
    QLabel* m_countLabels[3]; // Label2..Label4
    QLabel* m_notConnected;
    ReportListView* m_items;
    ReportListView* m_files;
    QProgressBar* m_progress;
    QStatusBar* m_statusBar;
    QLabel* m_panel;
    TaskBar* m_task;
};

} // namespace qnr::stock
