#include "files/mail/attachmentlist.h"

#include "files/fileicon.h"
#include "files/mail/queries.h"
#include "shared/temptree.h"
#include "ui/widgets.h"

#include <QListWidget>

namespace quorvan::files {

AttachmentList::AttachmentList(const NovoEmail& email)
    : AttachmentList(email, ui::named<QListWidget>("lstArquivo"))
{
}

AttachmentList::AttachmentList(const NovoEmail& email, QListWidget* list)
    : StatePane("ScrollArquivo", list)
    , m_list(list)
{
    ui::setRole(m_list, "choices");
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideMiddle);
    if (const auto& blob = email.arquivoUnico) {
        add({nomeDoArquivo(blob->name), *blob}, "Arquivo sem nome", Qt::Checked);
        return;
    }
    showLoading();
    m_loader.start([tabela = email.tabelaOrigem,
                    codigo = email.codOrigem](db::Connection& db) { return listaArquivosEmail(db, tabela, codigo); },
                   [this](const QList<ArquivoGuardado>& arquivos) { mostraArquivos(arquivos); },
                   [this](const QString& error) { showError(error); });
}

QList<Anexo> AttachmentList::ticked() const
{
    QList<Anexo> anexos;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            anexos << m_anexos[row];
    }
    return anexos;
}

void AttachmentList::mostraArquivos(const QList<ArquivoGuardado>& arquivos)
{
    if (arquivos.isEmpty())
        return showEmpty("Nenhum arquivo encontrado");
    const QStringList nomes = nomesDistintos(arquivos);
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        // A type's name may hold a slash, at which the recipient's program would cut it.
        const QString nome = safePathComponent(nomes[i]);
        add({nome, blobDoCaminho(arquivos[i].caminho)}, nome, Qt::Unchecked);
    }
    showContent();
}

void AttachmentList::add(const Anexo& anexo, const QString& text, Qt::CheckState state)
{
    m_anexos << anexo;
    (new QListWidgetItem(fileIcon(anexo.nome), text, m_list))->setCheckState(state);
}

} // namespace quorvan::files
