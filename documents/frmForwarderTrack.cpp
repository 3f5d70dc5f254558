/*
 * Records a tracking web address for a carrier picked from the stored carrier names. The
 * constructor fills the type-ahead combo from the store and leaves nothing chosen. Save checks
 * that a carrier is named and then adds the combo text together with the address.
 */
#include "frmForwarderTrack.h"

#include <Forms.h>
#include <VEXTitleBar.h>
#include <WorkingWindow.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qnr::documents {

frmForwarderTrack::frmForwarderTrack(AppContext& context, const DocumentStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmForwarderTrack")))
    , m_store(stores.tracking)
{
    auto* title = setUpWorkingWindow(this, QStringLiteral("frmForwarderTrack"),
                                     QStringLiteral("Carrier Tracking URL Address Information"), 8400, 2250,
                                     QStringLiteral("Carrier Tracking URL Address Information"));
    m_carrier = makeTypeAheadCombo(this, QStringLiteral("cmbCarrierName"));
    m_address = makeLineEdit(this, QStringLiteral("txtCarrierURL"));
    auto* save = makePictureButton(this, Picture::Save, QStringLiteral("Save"), QStringLiteral("cmdSave"));
    connect(save, &QPushButton::clicked, this, &frmForwarderTrack::cmdSave_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(makeLabel(this, QStringLiteral("Select Carrier")), 1, 0);
    grid->addWidget(m_carrier, 1, 1, 1, 2);
    grid->addWidget(makeLabel(this, QStringLiteral("URL")), 2, 0);
    grid->addWidget(m_address, 2, 1, 1, 2);
    grid->addWidget(save, 3, 2, Qt::AlignRight);
    grid->setRowStretch(4, 1);

    // If the load fails the combo stays empty, but a name can still be typed into it.
    if (auto names = m_trap.check(QStringLiteral("Form_Load"), m_store.carrierNames()))
        m_carrier->addItems(*names);
    // Nothing is chosen until the user chooses.
    m_carrier->setCurrentIndex(-1);
}

void frmForwarderTrack::cmdSave_Click()
{
    // Only blank text is refused. The untrimmed text is what gets stored, and an empty address is
    // accepted.
    if (m_carrier->currentText().trimmed().isEmpty()) {
        m_context.services.dialogs.show(msg::chooseCarrierFirst());
        return;
    }
    if (!m_trap.check(QStringLiteral("cmdSave_Click"), m_store.add(m_carrier->currentText(), m_address->text())))
        return;
    m_context.services.dialogs.show(msg::recordAdded());
}

} // namespace qnr::documents
