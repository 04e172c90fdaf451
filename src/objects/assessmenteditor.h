#pragma once

#include "objects/queries.h"
#include "records/recordeditor.h"

class QPlainTextEdit;

namespace quorvan::ui {
class DateEdit;
}

namespace quorvan::search {
class LookupField;
}

namespace quorvan::objects {

/// What the assessment tab opens the fixed assessment editor with.
struct EdicaoAvaliacao {
    int codPasta = 0;
    int codAvaliacao = 0; ///< 0 for a new assessment.
};

/// A fresh editor each time, so that nothing of an earlier assessment stays.
void abreEditorAvaliacao(const EdicaoAvaliacao& edicao, QObject* opener);

/// The date, type, correction index and description of one assessment of a case, without the wizard.
class TFrmInfAvaliacao : public records::RecordEditor {
    Q_OBJECT

public:
    explicit TFrmInfAvaliacao(EdicaoAvaliacao edicao);

protected:
    bool verificaCampos() override;
    void colhe() override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    QLayout* createFields();

    const EdicaoAvaliacao m_edicao;
    int m_codTpAvaliacao = 0;
    int m_codIndice = 0;
    QList<db::Assignment> m_valores; ///< What the running save writes.

    ui::DateEdit* m_data;
    search::LookupField* m_tipo;
    search::LookupField* m_indice;
    QPlainTextEdit* m_descricao;
};

} // namespace quorvan::objects
