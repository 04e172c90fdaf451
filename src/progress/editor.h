#pragma once

#include "progress/queries.h"
#include "records/recordeditor.h"
#include "shared/requests/progress.h"

class QComboBox;
class QPlainTextEdit;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::ui {
class DateEdit;
}

namespace quorvan::progress {

/// Creates or changes one progress entry, with the extra fields of its type and its files.
class TFrmInfAndamento : public records::RecordEditor {
    Q_OBJECT

public:
    explicit TFrmInfAndamento(AbreAndamento pedido);

protected:
    bool verificaCampos() override;
    void colhe() override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    search::LookupField* createTipo();
    QLayout* createFields();
    void createArquivos();
    void mostraEdicao(const Edicao& edicao);
    void aplicaTipo(int codTipo);
    void buscaHelpTpAndamento();
    bool temTipo() const;
    bool podeMexerEmArquivos(attachments::Acao acao);
    CamposAndamento campos() const;

    const AbreAndamento m_pedido;

    /// The type last chosen. It stays when the field's text is edited.
    int m_codTipo = 0;

    /// The entry's number when the list no longer offers it: it stays unless the user picks another.
    int m_numeroForaDaLista = 0;

    /// As last stored: the user may go on typing after a save whose files failed, and then close.
    CamposAndamento m_gravado;
    CamposAndamento m_campos; ///< What the running save writes.
    QString m_tipoGravado;

    ui::DateEdit* m_data;
    search::LookupField* m_tipo;
    QLabel* m_help;
    QComboBox* m_numero;
    fieldform::InfoAdicionalPanel* m_extras;
    QPlainTextEdit* m_descricao;
    Loader m_helpLoader;
};

} // namespace quorvan::progress
