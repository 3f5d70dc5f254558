/*
 * Edits the shipping details of one document and its attached files, and keeps a list of carrier
 * lines on the page. setDocument binds the page to a document and clears it when the document
 * changes. LoadDetails asks MovesStore whether details exist, fills the fields and m_loaded from
 * the stored row, and reloads the file list. cmdSave_Click saves the file list first, then adds
 * the row when m_loaded is empty or updates it otherwise, and keeps the stored row as the new
 * baseline. m_loaded is the state that decides between add and update, and clear resets it.
 */
#include "DocumentDetailsPage.h"

#include "MovesStore.h"

#include <ClockKey.h>
#include <CounterpartyEntry.h>
#include <FilePanel.h>
#include <Forms.h>
#include <LostFocus.h>
#include <ReportList.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qnr::documents {

DocumentDetailsPage::DocumentDetailsPage(AppContext& context, const DocumentStores& stores, ProcedureTrap& trap,
                                         QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(trap)
    , m_details(stores.details)
    , m_moves(stores.moves)
{
    // The document's line is shown in bold above both columns.
    m_detailsLine = makeLabel(this, QString(), QStringLiteral("lblDetailsLine"));
    QFont bold = m_detailsLine->font();
    bold.setBold(true);
    m_detailsLine->setFont(bold);
    // Made in the order Tab goes through them.
    QLayout* fields = buildFields();
    QWidget* notesFrame = buildNotesFrame();
    QLayout* buttons = buildCommands();
    m_carriers = new ReportListView(this);
    m_carriers->setObjectName(QStringLiteral("lvCarriers"));
    m_carriers->setColumns(carrierColumns());
    QWidget* filesFrame = buildFilesFrame(stores.documentFiles);

    // Left: the fields, the buttons and the carrier list, which takes the spare height. Right: the
    // notes and the files, with the files getting twice the notes' share.
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(buttons);
    left->addWidget(m_carriers, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(notesFrame, 1);
    right->addWidget(filesFrame, 2);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_detailsLine);
    layout->addLayout(columns, 1);
}

QLayout* DocumentDetailsPage::buildFields()
{
    m_txtQNRQT = makeLineEdit(this, QStringLiteral("txtQNRQT"));
    m_txtSuppQT = makeLineEdit(this, QStringLiteral("txtSuppQT"));
    m_txtSuppSO = makeLineEdit(this, QStringLiteral("txtSuppSO"));
    m_txtINVNumber = makeLineEdit(this, QStringLiteral("txtINVNumber"));
    m_cmbMainCarrier = makeTypeAheadCombo(this, QStringLiteral("cmbMainCarrier"));
    // When focus leaves the carrier combo, its entry is read into the carrier id and name labels.
    onFocusLeft(m_cmbMainCarrier, [this] { cmbMainCarrier_LostFocus(); });
    m_txtMainCarrierAWB = makeLineEdit(this, QStringLiteral("txtMainCarrierAWB"));
    m_lblDetailsId = makeLabel(this, QString(), QStringLiteral("lblDetailsId"));
    m_lblMvId = makeLabel(this, QString(), QStringLiteral("lblMvId"));
    m_lblDetailsDate = makeLabel(this, QString(), QStringLiteral("lblDetailsDate"));
    m_lblCarrierId = makeLabel(this, QString(), QStringLiteral("lblCarrierId"));
    m_lblCarrierName = makeLabel(this, QString(), QStringLiteral("lblCarrierName"));

    auto* fields = new QGridLayout;
    int row = 0;
    // Each caption goes in column 0 and its field in column 1, one row each, in this order.
    for (auto [caption, field] : {std::pair<const char*, QWidget*>{"Our Quotation Number", m_txtQNRQT},
                                  {"Quote Number", m_txtSuppQT},
                                  {"Sales Order or P.O", m_txtSuppSO},
                                  {"Real Invoice Number ", m_txtINVNumber},
                                  {"Carrier", m_cmbMainCarrier},
                                  {"Waybill Number", m_txtMainCarrierAWB}}) {
        fields->addWidget(makeLabel(this, QString::fromLatin1(caption)), row, 0);
        fields->addWidget(field, row++, 1);
    }
    auto* ids = new QHBoxLayout;
    for (QLabel* l : {m_lblDetailsId, m_lblMvId, m_lblDetailsDate, m_lblCarrierId, m_lblCarrierName})
        ids->addWidget(l);
    // The five id labels share the last row across both columns.
    fields->addLayout(ids, row, 0, 1, 2);
    return fields;
}

QWidget* DocumentDetailsPage::buildNotesFrame()
{
    auto* notesFrame = makeFrame(this, QStringLiteral("Details"));
    m_txtNotes = makeTextBox(notesFrame, QStringLiteral("txtNotes"));
    auto* notesLayout = new QVBoxLayout(notesFrame);
    notesLayout->addWidget(makeLabel(notesFrame, QStringLiteral("Notes and Remarks")));
    notesLayout->addWidget(m_txtNotes);
    return notesFrame;
}

QLayout* DocumentDetailsPage::buildCommands()
{
    m_cmdSave = makeButton(this, QStringLiteral("Save"), QStringLiteral("cmdSave"));
    auto* addCarrier = makeButton(this, QStringLiteral("Πρόσθεση στην λίστα"), QStringLiteral("cmdAddCarrier"));
    auto* track =
        makePictureButton(this, Picture::Search, QStringLiteral("Track Shippement"), QStringLiteral("cmdTrack"));
    connect(m_cmdSave, &QPushButton::clicked, this, &DocumentDetailsPage::cmdSave_Click);
    connect(addCarrier, &QPushButton::clicked, this, &DocumentDetailsPage::cmdAddCarrier_Click);
    connect(track, &QPushButton::clicked, this, &DocumentDetailsPage::cmdTrack_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(addCarrier);
    buttons->addWidget(track);
    buttons->addStretch();
    return buttons;
}

QWidget* DocumentDetailsPage::buildFilesFrame(const AttachedFiles& files)
{
    using C = FilePanel::Command;
    // Each command pairs its caption and object name with a procedure name; the panel gets a trap
    // for this window's name.
    m_files = new FilePanel(
        files, m_context.trap(m_trap.windowName()), m_context.services, m_context.drives(),
        {{C::Add, QStringLiteral("Add Files"), QStringLiteral("cmdAddFiles"), QStringLiteral("cmdAddFiles_Click")},
         {C::RemoveLine, QStringLiteral("Clear File List"), QStringLiteral("cmdClearList"),
          QStringLiteral("cmdClearList_Click")},
         {C::DeleteLine, QStringLiteral("Delete File"), QStringLiteral("cmdDeleteFile"),
          QStringLiteral("cmdDeleteFile_Click")},
         {C::DeleteOld, QStringLiteral("Delete Old Files"), QStringLiteral("cmdDeleteOldFiles"),
          QStringLiteral("cmdDeleteOldFiles_Click")},
         {C::SaveList, QStringLiteral("Save New Files List"), QStringLiteral("cmdSaveFiles"),
          QStringLiteral("cmdSaveFiles_Click")}},
        this);
    auto* filesFrame = makeFrame(this, QStringLiteral("Accosiate Files"));
    auto* filesLayout = new QVBoxLayout(filesFrame);
    filesLayout->addWidget(m_files);
    return filesFrame;
}

void DocumentDetailsPage::fillCarriers()
{
    // Cleared before filling so entries are not doubled; index -1 leaves no carrier chosen.
    m_cmbMainCarrier->clear();
    if (auto carriers = m_trap.check(QStringLiteral("Form_Load"), m_details.carriers()))
        m_cmbMainCarrier->addItems(*carriers);
    m_cmbMainCarrier->setCurrentIndex(-1);
}

void DocumentDetailsPage::clear()
{
    for (QLineEdit* box : {m_txtQNRQT, m_txtSuppQT, m_txtSuppSO, m_txtINVNumber, m_txtMainCarrierAWB})
        box->clear();
    m_txtNotes->clear();
    // Both the index and the edit text are reset, so neither a chosen entry nor typed text
    // remains.
    m_cmbMainCarrier->setCurrentIndex(-1);
    m_cmbMainCarrier->setEditText(QString());
    for (QLabel* l : {m_lblDetailsId, m_lblMvId, m_lblDetailsDate, m_lblCarrierId, m_lblCarrierName})
        l->clear();
    // With m_loaded empty, the next save adds a row, matching the caption "Save".
    m_loaded.reset();
    m_cmdSave->setText(QStringLiteral("Save"));
}

void DocumentDetailsPage::setDocument(const QString& mvId, const QString& detailsLine)
{
    // The heading follows every call, even for the same document.
    m_detailsLine->setText(detailsLine);
    // The same document keeps what was typed and the loaded baseline.
    if (mvId == m_document)
        return;
    // The page belongs to the document it was loaded for.
    clear();
    m_document = mvId;
    // The file panel follows the document, so its list and saves belong to this document.
    m_files->setOwner(mvId);
}

bool DocumentDetailsPage::documentChosen()
{
    // LoadDetails and cmdSave_Click check this first and show selectDocumentFirst when no document
    // is set.
    if (!m_document.isEmpty())
        return true;
    m_context.services.dialogs.show(msg::selectDocumentFirst());
    return false;
}

void DocumentDetailsPage::showLoaded(const DetailsValues& values)
{
    m_lblDetailsId->setText(values.detailsId);
    m_lblMvId->setText(values.mvId);
    m_lblDetailsDate->setText(values.detailsDate);
}

void DocumentDetailsPage::LoadDetails()
{
    if (!documentChosen())
        return;
    // The Moves flag that add sets decides whether a row is looked for; a failed query ends here,
    // before the files reload.
    auto has = m_trap.check(QStringLiteral("mnuDocumentDetails_Click"), m_moves.hasDetails(m_document));
    if (!has)
        return;
    // If the flag is set but no row comes back, the caption reads Update while m_loaded stays as
    // it was.
    if (*has) {
        m_context.services.dialogs.show(msg::hasRecords());
        m_cmdSave->setText(QStringLiteral("Update"));
        auto values = m_trap.check(QStringLiteral("mnuDocumentDetails_Click"), m_details.load(m_document));
        if (!values)
            return;
        if (*values) {
            m_loaded = *values;
            showLoaded(**values);
            m_txtSuppSO->setText((*values)->suppSO);
            m_txtSuppQT->setText((*values)->suppQT);
            m_txtQNRQT->setText((*values)->quinorQT);
            m_txtINVNumber->setText((*values)->invoiceNumber);
            m_txtMainCarrierAWB->setText((*values)->mainCarrierAWB);
            m_txtNotes->setPlainText((*values)->notes);
            // The carrier is set as edit text, since the stored value need not be one of the
            // combo's lines.
            m_cmbMainCarrier->setEditText((*values)->mainCarrier);
        }
    } else {
        m_context.services.dialogs.show(msg::hasNoRecords());
    }
    // The files are shown either way: "Save" saves the list against what is stored,
    // so a list never loaded would look empty and lose the stored files.
    m_files->reload();
}

// Only the editable fields are filled; the ids and date stay empty, since add and changeRow take
// them from elsewhere.
DetailsValues DocumentDetailsPage::pageValues() const
{
    DetailsValues v;
    v.suppSO = m_txtSuppSO->text();
    v.suppQT = m_txtSuppQT->text();
    v.quinorQT = m_txtQNRQT->text();
    v.invoiceNumber = m_txtINVNumber->text();
    // currentText is what the combo shows, whether typed or picked.
    v.mainCarrier = m_cmbMainCarrier->currentText();
    v.mainCarrierAWB = m_txtMainCarrierAWB->text();
    v.notes = m_txtNotes->toPlainText();
    return v;
}

void DocumentDetailsPage::cmdSave_Click()
{
    if (!documentChosen())
        return;
    // The file list is saved first; if that fails, the details are not saved either.
    if (!m_files->saveList())
        return;
    // m_loaded is empty after clear and set by a load or an earlier save.
    const bool adding = !m_loaded;
    const auto outcome =
        m_trap.check(QStringLiteral("cmdSave_Click"),
                     adding ? m_details.add(m_document, pageValues()) : m_details.update(*m_loaded, pageValues()));
    if (!outcome)
        return;
    // The page now holds the stored row: the next press updates it, over what
    // another workstation stored when it says so.
    m_loaded = outcome->stored;
    showLoaded(outcome->stored);
    m_cmdSave->setText(QStringLiteral("Update"));
    // Emitted only for a row this page added, not for one found added elsewhere or for an update.
    if (outcome->added)
        Q_EMIT detailsAdded(m_document);
    if (!outcome->savedHere) {
        // On a clash the dialog gives their values and the caption, now Update, and the success
        // message is skipped.
        m_context.services.dialogs.show(msg::changedOnAnotherWorkstation(outcome->theirs, m_cmdSave->text()));
        return;
    }
    m_context.services.dialogs.show(outcome->added ? msg::recordAdded() : msg::changeSaved());
}

void DocumentDetailsPage::cmbMainCarrier_LostFocus()
{
    const QString text = m_cmbMainCarrier->currentText();
    // An empty combo leaves the labels as they were.
    if (text.isEmpty())
        return;
    const auto parsed = readCounterpartyEntry(text, m_context.services.dialogs);
    // readCounterpartyEntry gets the dialogs; on an entry it cannot read, the labels keep their
    // earlier values.
    if (!parsed)
        return;
    m_lblCarrierId->setText(parsed->id);
    m_lblCarrierName->setText(parsed->name);
}

void DocumentDetailsPage::cmdAddCarrier_Click()
{
    m_carriers->setColumns(carrierColumns());
    // The row goes into the list only: a clock key, then the carrier id and name labels as last
    // read from the combo, then the waybill text.
    m_carriers->listModel()->appendRow(ReportRow{{clockKey(m_context.services.clock), m_lblCarrierId->text(),
                                                  m_lblCarrierName->text(), m_txtMainCarrierAWB->text()},
                                                 {},
                                                 {},
                                                 {}});
}

void DocumentDetailsPage::cmdTrack_Click()
{
    // The waybill is trimmed, so a box holding only spaces counts as none.
    const QString waybill = m_txtMainCarrierAWB->text().trimmed();
    if (waybill.isEmpty()) {
        m_context.services.dialogs.show(msg::noWaybill());
        return;
    }
    // The full carrier entry is passed; trackingAddress drops its bracketed id.
    auto address = m_trap.check(QStringLiteral("cmdTrack_Click"),
                                m_details.trackingAddress(m_cmbMainCarrier->currentText(), waybill));
    // A failed lookup is left to the trap; an address the shell cannot open is reported with
    // nothingOpens.
    if (address)
        if (!m_context.services.shell.open(*address))
            m_context.services.dialogs.show(msg::nothingOpens(*address));
}

} // namespace qnr::documents
