#pragma once

#include "attachments/writablepanel.h"
#include "files/transfers.h"

class QCheckBox;

namespace quorvan::attachments {

/// The panel of record editors: it writes nothing until the editor, having stored its record, calls commit().
///
///     m_arquivos = new EditorPanel({
///         .origem = [this] { return files::Origem{"Db_Andamento", m_codigo, m_tipo->key(), m_tipo->text(), "Proc"}; },
///         .topico = "Andamento",
///         .precondicao = [this](Acao acao) { return acao == Acao::Remover || acao == Acao::Principal || temTipo(); },
///         .direitos = {{Acao::Renomear, {{Regra::AlterarTipoArquivo, Direito::Chave::Registro}}}},
///         .principal = Principal{.coluna = "Cod_Arquivo", .colunaChave = "Cod_Andamento", .passaAdiante = true},
///         .areaDeSoltar = this,
///     });
class EditorPanel : public WritablePanel {
    Q_OBJECT

public:
    explicit EditorPanel(Config config, QWidget* parent = nullptr);

    /// Forgets every pending change and shows the record's active files. A new record needs no call.
    void load() override;

    /// Adds a local file without any check, as for a captured document that the editor is opened with.
    void addFile(const QString& arquivo, const files::TipoEscolhido& tipo = {});

    /// Stores the changes for the record that Config::origem now names, which has its key by then.
    ///
    /// Retypes, removals and the principal file are one transaction, on a worker; `fim` gets the answer on the main
    /// thread, unless the panel is gone by then. On false the user knows why, nothing was written or started, and the
    /// editor stays open. On true the uploads have been started; they outlive the editor, and one that fails offers to
    /// try again. The transaction and the uploads go on once the editor has closed. It may be called any number of
    /// times: nothing is stored twice.
    void commit(std::function<void(bool gravou)> fim);

protected:
    void refresh() override {}
    void loaded(QList<Anexo> anexos) override;
    bool offers(Acao acao) const override;
    files::Origem dono() const override { return config().origem(); }
    void recebe(const files::Origem& origem, const QStringList& arquivos) override;
    void digitaliza(const files::Origem& origem) override;
    void escolheTipo(const files::Origem& origem, const Anexo& anexo) override;
    Pergunta perguntaRemocao(qsizetype quantos) const override;
    void gravaRemocao(const files::Origem&, const Anexo&, const std::optional<Anexo>&, Feito feito) override
    {
        feito(true);
    }
    void gravaPrincipal(const files::Origem&, const Anexo&, Feito feito) override { feito(true); }

private:
    void setTipo(int id, const files::TipoEscolhido& tipo);
    QList<Anexo> porEnviar() const;
    /// For an editor that is still open, what the upload of the file tells it when it ends.
    files::Finished terminado(const Anexo& anexo);

    QHash<int, Anexo> m_gravados; ///< By id: the stored files as the database has them.
    QSet<int> m_enviando;
    int m_lastId = 0;
    std::unique_ptr<QObject> m_opening; ///< Receives the answers that were asked for since the last load.
    QCheckBox* m_nomear = nullptr;
};

} // namespace quorvan::attachments
