#pragma once

#include "files/typeprompt.h"
#include "shared/loader.h"
#include "ui/window.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace quorvan::files {

class TypeList;

/// The document-type chooser. It walks through a batch of files; closing it skips the file in hand.
/// Open it with msgTpArquivo().
class TFrmEscolheTpArquivo : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmEscolheTpArquivo(PedidoTpArquivo pedido);

    /// Whether closing it would drop files that somebody still waits for.
    bool holdsNewFiles() const;

protected:
    bool mayClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* createHeading();
    QWidget* createCommands();

    void pesquisaListaArquivo();
    bool hasNext() const;
    void selecionaArquivo();
    std::optional<TipoEscolhido> tipoEscolhido();
    /// Gives the file in hand its type, and goes on to the next.
    void segue(const TipoEscolhido& tipo);
    void alteraTipoGuardado(const TipoEscolhido& tipo);
    void abreArquivo();
    const QString& arquivo() const { return m_pedido.arquivos[m_atualArquivo]; }

    const PedidoTpArquivo m_pedido;
    qsizetype m_atualArquivo = -1;
    bool m_blokConsulta = false;

    QLabel* m_icon;
    QLabel* m_nome;
    QLabel* m_contador;
    TypeList* m_tipos;
    QRadioButton* m_substituir;
    QRadioButton* m_naoInformado;
    QCheckBox* m_fechaTodos;
    Loader m_gravacao;
    Loader m_leitura;
};

} // namespace quorvan::files
