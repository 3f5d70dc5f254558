#pragma once

#include "CarrierTracking.h"
#include "DocumentStores.h"

#include <AppContext.h>

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace qnr::documents {

// Records the web address of a carrier's shipment tracking page.
class frmForwarderTrack : public QWidget {
    Q_OBJECT
public:
    frmForwarderTrack(AppContext& context, const DocumentStores& stores, QWidget* parent = nullptr);

public Q_SLOTS:
    void cmdSave_Click();

private:
    AppContext& m_context;
    ProcedureTrap m_trap;
    CarrierTracking m_store;
    QComboBox* m_carrier;
    QLineEdit* m_address;
};

} // namespace qnr::documents
