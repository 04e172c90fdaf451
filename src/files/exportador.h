#pragma once

#include "files/batchdownload.h"
#include "ui/window.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QToolButton;

namespace quorvan::files {

/// Opens the "Exportador" dialog, or brings the open one forward with this caller's settings.
void abreExportador(OrigemExportador origem, QWidget* janela, std::function<QStringList()> chavesSelecionadas);

/// The "Exportador": which files of the records selected in a finance module's grid are saved, and under which
/// names. It only gathers the choices; the batch download does the rest, and closes it once every file is saved.
/// It closes with the window that opened it, since it asks that window for the selected keys.
class TFrmImpressaoLancamento : public ui::Window {
    Q_OBJECT

public:
    TFrmImpressaoLancamento();

    /// Set anew at every opening: the file boxes and both lists are cleared.
    void prepara(OrigemExportador origem, QWidget* janela, std::function<QStringList()> chavesSelecionadas);

private:
    void createBody();
    void marcaArquivo(bool marcado);
    void confirma();
    void exporta(const QString& pasta);
    void atualizaConfirmar();

    OrigemExportador m_origem = OrigemExportador::Financeiro;
    QPointer<QWidget> m_janela;
    QMetaObject::Connection m_fechaComJanela;
    std::function<QStringList()> m_chaves;
    bool m_exportando = false;

    QCheckBox* m_guia = nullptr;
    QCheckBox* m_conclusao = nullptr;
    QCheckBox* m_todos = nullptr;
    QComboBox* m_prefixo = nullptr;
    QComboBox* m_nome = nullptr;
    QToolButton* m_confirmar = nullptr;
};

} // namespace quorvan::files
