#include "reports/rotinafiles.h"

#include "files/downloads.h"
#include "shared/messages.h"

#include <QBoxLayout>
#include <QToolButton>

namespace quorvan::reports {

ArquivosDaRotina::ArquivosDaRotina(attachments::Config config, QWidget* parent)
    : EditorPanel(std::move(config), parent)
{
    addButton(attachments::Acao::Repositorio, "AdvMetroButton3", "folder", "Repositorio de Arquivo(s)");
    // Beside the other buttons that add files, before the remove button.
    if (auto* repositorio = findChild<QToolButton*>("AdvMetroButton3")) {
        buttons()->removeWidget(repositorio);
        buttons()->insertWidget(buttons()->indexOf(findChild<QToolButton*>("BtnExcluirArq")), repositorio);
    }
}

const ModeloEscolhido* ArquivosDaRotina::modeloDe(const attachments::Anexo& anexo) const
{
    const auto found = m_modelos.constFind(anexo.id);
    return found == m_modelos.constEnd() ? nullptr : &*found;
}

void ArquivosDaRotina::adicionaModelo(const ModeloEscolhido& modelo)
{
    addFile(modelo.caminho, {.codigo = 0, .nome = "Não informado"});
    m_modelos.insert(anexos().first().id, modelo);
}

void ArquivosDaRotina::run(attachments::Acao acao)
{
    if (acao != attachments::Acao::Abrir)
        return EditorPanel::run(acao);
    // The files before a model are opened; a model has no document yet.
    for (const attachments::Anexo& anexo : selecionados()) {
        if (modeloDe(anexo))
            return messages::warn("Aviso", "Arquivo repositório ainda não criado.");
        files::abreArquivoLocal(anexo.caminho);
    }
}

QList<attachments::Anexo> ArquivosDaRotina::paraArrastar() const
{
    const QList<attachments::Anexo> anexos = selecionados();
    if (std::ranges::any_of(anexos, [this](const attachments::Anexo& anexo) { return modeloDe(anexo); })) {
        // Captioned in lower case, unlike the refusal to open it.
        messages::show({.caption = "quorvan - Aviso", .text = "Arquivo de repositorio ainda não criado."});
        return {};
    }
    return anexos;
}

} // namespace quorvan::reports
