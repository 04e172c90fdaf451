#pragma once

#include "files/repository.h"
#include "people/pessoa/queries.h"
#include "shared/loader.h"
#include "shared/rights.h"

#include <QWidget>

class QBoxLayout;
class QLineEdit;
class QToolButton;

namespace quorvan::attachments {
class LivePanel;
}

namespace quorvan::ui {
class DetailPane;
class StatePane;
} // namespace quorvan::ui

namespace quorvan::people {

/// The right half of the people module: the selected person's details and files, and the commands.
class TFrameMenuPessoaDados final : public QWidget {
    Q_OBJECT

public:
    /// Files may be dropped anywhere on the module. Its search box names a new person, and takes the focus when a
    /// command finds nobody selected. Given its parent, the frame is styled where it stays.
    TFrameMenuPessoaDados(QWidget* modulo, QLineEdit* busca, QWidget* parent = nullptr);

    /// Without a person only the commands are left.
    void mostra(std::optional<PessoaListada> pessoa);

    void setSelecionavel(bool selecionavel);

signals:
    void incluiu(int codPessoa, const QString& nome);

    /// A person was edited or removed.
    void alterou();

    void selecionou();

private:
    QWidget* createCommands(QWidget* parent);
    /// The file panel, built in its place the first time that a person's files are shown.
    attachments::LivePanel* arquivos();
    void mostraArquivos(files::Origem origem);
    std::optional<int> selecionadaPara(const QString& verbo);
    bool haPessoa();
    void edita();
    void remove();
    void novo();
    void email();

    QWidget* m_modulo;
    QLineEdit* m_busca;
    std::optional<PessoaListada> m_pessoa;
    files::Origem m_origem; ///< Set only once the user is known to be allowed to see the person.
    ui::DetailPane* m_detail = nullptr;
    attachments::LivePanel* m_arquivos = nullptr;
    QBoxLayout* m_coluna = nullptr; ///< Of the details, the files and the commands.
    ui::StatePane* m_state = nullptr;
    QToolButton* m_selecionar = nullptr;
    Loader m_dados;
    Direitos m_direitos;     ///< Of the commands on the person shown; another person drops them.
    Direitos m_direitosNovo; ///< Of a new person, which no person shown concerns.
    Loader m_remocao;        ///< The removal that the user confirmed, which another person shown does not drop.
};

} // namespace quorvan::people
