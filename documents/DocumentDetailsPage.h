#pragma once

#include "DocumentDetails.h"
#include "DocumentStores.h"

#include <AppContext.h>

#include <optional>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qnr {
class FilePanel;
class ReportListView;
} // namespace qnr

namespace qnr::documents {

// Page " Document Details" of the documents browser: the shipping data of the
// selected document, its carriers and its attached files.
class DocumentDetailsPage : public QWidget {
    Q_OBJECT
public:
    DocumentDetailsPage(AppContext& context, const DocumentStores& stores, ProcedureTrap& trap,
                        QWidget* parent = nullptr);

    FilePanel* files() const { return m_files; }
    // The page belongs to one document: another one empties it.
    void setDocument(const QString& mvId, const QString& detailsLine);
    void fillCarriers();

public Q_SLOTS:
    // "&Document Details": whether the document has details, and its row and files.
    void LoadDetails();
    void cmdSave_Click();
    void cmbMainCarrier_LostFocus();
    void cmdAddCarrier_Click();
    void cmdTrack_Click();

Q_SIGNALS:
    void detailsAdded(const QString& mvId);

private:
    QLayout* buildFields();
    QWidget* buildNotesFrame();
    QLayout* buildCommands();
    QWidget* buildFilesFrame(const AttachedFiles& files);
    void clear();
    bool documentChosen();
    DetailsValues pageValues() const;
    void showLoaded(const DetailsValues& values);

    AppContext& m_context;
    ProcedureTrap& m_trap;
    DocumentDetails m_details;
    MovesStore m_moves;
    QString m_document;
    std::optional<DetailsValues> m_loaded;

    QLabel* m_detailsLine;
    QLineEdit* m_txtQNRQT;
    QLineEdit* m_txtSuppQT;
    QLineEdit* m_txtSuppSO;
    QLineEdit* m_txtINVNumber;
    QComboBox* m_cmbMainCarrier;
    QLineEdit* m_txtMainCarrierAWB;
    QPlainTextEdit* m_txtNotes;
    QLabel* m_lblDetailsId;
    QLabel* m_lblMvId;
    QLabel* m_lblDetailsDate;
    QLabel* m_lblCarrierId;
    QLabel* m_lblCarrierName;
    QPushButton* m_cmdSave;
    ReportListView* m_carriers;
    FilePanel* m_files;
};

} // namespace qnr::documents
