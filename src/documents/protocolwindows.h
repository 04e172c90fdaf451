#pragma once

#include "shared/requests/protocol.h"
#include "shared/rights.h"
#include "ui/window.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace quorvan::ui {
class DateEdit;
}

namespace quorvan::documents {

/// "Andamento - Gerar Protocolo": the filing protocol of one progress entry. The user picks the place and the date
/// and marks, among the entry's files, the petition and its annexes; "Gerar" makes the protocol pending, with a stamped
/// sheet for the places that take one, and "Cancelar" cancels a pending one. "Baixar Protocolo" writes it off.
class TFrmGerarProtocolo : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmGerarProtocolo(AbreProtocolo pedido);

    int codAndamento() const { return m_pedido.codAndamento; }
    QString codigoDigi() const;
    /// The protocol has changed: the entry's details are read again.
    void alterado() const;
    /// What a write-off reads and writes, which goes on when its dialog closes meanwhile.
    Loader& baixas() { return m_baixas; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Not while the sheet is made. A sheet whose mark failed is marked now; should that fail again, the user chooses
    /// whether to leave it so.
    bool mayClose() override;

private:
    struct Arquivo {
        AbreProtocolo::Documento documento;
        QToolButton* peticao = nullptr;
        QToolButton* anexo = nullptr;
    };

    QWidget* protocolo();
    QWidget* arquivos();
    QWidget* tile(int linha);
    void mostraSituacao(const AbreProtocolo::Situacao& situacao);
    void mostraLocal();
    void marcaPeticao(int linha);
    void marcaAnexo(int linha);
    std::optional<AbreProtocolo::Local> localEscolhido() const;
    /// The checks before "Gerar", the place read on a worker; `verificado` gets the place once all have passed. Each
    /// failure has told the user and moved the focus.
    void verificaProtocolo(std::function<void(const AbreProtocolo::Local&)> verificado);
    const Arquivo* peticao() const;
    void gera();
    void geraEm(const AbreProtocolo::Local& local);
    void marcaFolha();
    /// Marks the sheet made as a file of the protocol, on a worker; `marcou` hears false when that failed, which the
    /// user was told.
    void marca(std::function<void(bool)> marcou);
    void cancela();
    void baixa();
    /// Whether a write of the window runs; its commands wait meanwhile.
    bool ocupado() const;
    void grava(std::function<void(db::Connection&)> work, std::function<void()> gravado);
    void mostraOcupado();

    AbreProtocolo m_pedido;
    QList<Arquivo> m_arquivos;
    bool m_gerando = false;
    int m_folha = 0; ///< The sheet made, until it is marked as a file of the protocol.
    QLineEdit* m_numero = nullptr;
    QLabel* m_status = nullptr;
    ui::DateEdit* m_data = nullptr;
    QComboBox* m_local = nullptr;
    QPlainTextEdit* m_numeroAGerar = nullptr;
    QWidget* m_opcoes = nullptr;
    QCheckBox* m_peticaoInteira = nullptr;
    QToolButton* m_gerar = nullptr;
    QToolButton* m_baixar = nullptr;
    Direitos m_direitos;
    Loader m_gravacao;
    Loader m_baixas;
};

/// "Baixar protocolo": concludes the protocol of the generator that opened it, with a PDF chosen from disk or without
/// a file. It closes both once the protocol is concluded.
class TFrmBaixarProtocolo : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmBaixarProtocolo(TFrmGerarProtocolo* gerador);

private:
    void confirma();
    void conclui();
    void comArquivo(const QString& arquivo);
    /// Stores the file as the protocol's document and concludes it; the dialog may be gone by then.
    static void envia(QPointer<TFrmBaixarProtocolo> janela, TFrmGerarProtocolo* gerador, const QString& arquivo,
                      int codProtocolo);
    void concluido();

    QPointer<TFrmGerarProtocolo> m_gerador;
    QRadioButton* m_sim = nullptr;
    QToolButton* m_confirmar = nullptr;
    bool m_enviando = false;
    bool m_falhou = false; ///< The last write-off failed: the next one asks first whether it went through.
};

/// Opens the generator for the request, in place of one that is open.
void abreProtocolo(const AbreProtocolo& pedido, QObject* opener);

} // namespace quorvan::documents
