#pragma once

#include "records/casecontext.h"

#include <QWidget>

class QLineEdit;

namespace quorvan::records {

/// Says which case a window works on: its folder code and identification, read only.
class CaseHeader : public QWidget {
    Q_OBJECT

public:
    explicit CaseHeader(QWidget* parent = nullptr);

    void setCaso(const Caso& caso);

private:
    QLineEdit* m_codigoPasta;
    QLineEdit* m_identificacao;
};

} // namespace quorvan::records
