#pragma once

#include "fieldform/fieldform.h"
#include "shared/requests/fieldform.h"

namespace quorvan::fieldform {

/// The dynamic field form on one record, which it inserts or updates together with the rows of its groups.
class RecordForm final : public TFrmCampos {
    Q_OBJECT

public:
    explicit RecordForm(AbreCampos request);

protected:
    bool RotinaCommit() override;

private:
    AbreCampos m_request;
};

} // namespace quorvan::fieldform
