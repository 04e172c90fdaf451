#pragma once

#include "files/repository.h"
#include "shared/regra.h"
#include "shared/requests/documents.h"

#include <QList>
#include <QMap>

#include <functional>
#include <optional>

class QWidget;

/// The "Arquivo(s)" panel of every window that carries files. A host picks a shape and gives it a Config:
///
///  - AttachmentPanel: read only;
///  - LivePanel: every change is written at once;
///  - EditorPanel: changes wait for the editor's save;
///  - DropTarget: takes dropped files and does no more.
namespace quorvan::attachments {

enum class Acao {
    SelecionarTodos,
    Abrir,
    CopiarLink,
    Baixar,
    // Those that change files, and are guarded: by the precondition, then the edit rule, then the rights (or the
    // rights first, where Config::direitosPrimeiro says so).
    Adicionar,
    Soltar,
    Digitalizar,
    Repositorio,
    Remover,
    Renomear, ///< By the chooser or in the grid.
    Restaurar,
    Principal,
};

struct Direito {
    /// What the right is asked for. Propria: the key that `codigo` names.
    enum class Chave { Nenhuma, Registro, Arquivo, Propria };

    Regra regra;
    Chave chave = Chave::Nenhuma;
    /// Asked as the right is, such as the party whose person's files a case tab shows.
    std::function<int()> codigo;
};

/// How a record points at its principal file. The panel keeps that pointer on an active file, or null.
struct Principal {
    /// Of the origin's table. Without them, FN_ARQ_Pesquisa_TpArquivo says where the pointer is.
    QString coluna;
    QString colunaChave;

    QString legenda = "Definir Principal";

    /// Offered only while the record is of this table, in a host that shows records of several; empty for any.
    QString tabela;

    /// When the principal file is removed, the first remaining one takes its place. Otherwise the record has none.
    bool passaAdiante = false;

    /// What the command does while several files are selected.
    enum class ComVarios { Indisponivel, Avisa, UsaPrimeiro };
    ComVarios comVarios = ComVarios::Indisponivel;
};

/// What "N arquivo(s) encontrado(s)" counts, as each host's rules say.
enum class Contagem {
    Ativos,   ///< The active files: the case tabs, and the task module, which lists only those.
    Todos,    ///< Every row listed, removed files too: the finance, Kolm and report modules.
    Exibidos, ///< The tiles, or the rows while the grid is shown: the progress tab.
    Lidos,    ///< The active files that the record's load found, whatever is added or removed before the save: the
              ///< deposit and object editors.
};

/// What a removal with no file to remove says, and whether the record's edit rule comes first, as each host's rules
/// say.
struct SemArquivo {
    QString topico = "Arquivo";
    QString texto = "Nenhum arquivo selecionado, verifique!";
    bool depoisDaRegra = false;
};

/// As the object, assessment and deposit tabs say it.
inline const SemArquivo semArquivoNaPasta{.topico = "Aviso", .texto = "Nenhum Arquivo Encontado para esta pasta!"};

/// Of a drop of formatted text, where the host's rules say no other.
inline constexpr char recusaDeTextoUsual[] = "Não é possivel enviar texto como arquivo para nuvem,";

struct Config {
    /// Asked at each load and when an action runs. Key 0: no record is shown, or an editor's is not saved yet.
    std::function<files::Origem()> origem;

    /// Of the message boxes that bear the host's name, such as "Andamento".
    QString topico = "Arquivo";

    /// Whether a guarded action may begin. On false the host has told the user why.
    std::function<bool(Acao)> precondicao;

    /// The actions that need the record's edit rule.
    QList<Acao> comEdicao;

    /// In place of the usual rights: 124 to add, drop and scan (the scanner asks 88 itself), 122 and 123 for each
    /// stored file that is removed or retyped, 116 for the record to restore, and none to choose the principal file.
    QMap<Acao, QList<Direito>> direitos;

    /// The actions whose rights are asked before the precondition and the edit rule, as a host's rules may order them.
    QList<Acao> direitosPrimeiro;

    /// Buttons and menu items of the shape that this host lacks.
    QList<Acao> sem;

    std::optional<Principal> principal;
    Contagem contagem = Contagem::Ativos;

    /// One file at a time is selected, and the menu acts on it.
    bool selecaoUnica = false;

    /// The panel shows itself only while it has a file, or a failure to report.
    bool ocultoSemArquivos = false;

    /// A drag anywhere over this ancestor of the panel shows where to drop. By default, the panel alone.
    QWidget* areaDeSoltar = nullptr;

    /// Dropped files are copied at once, since a mail program deletes its own. Otherwise they are read where they lie.
    bool copiaSoltos = true;

    /// Of the refusal to retype several files at once, where the host's rules caption it otherwise than `topico`.
    QString topicoDoRenomear;

    /// Of the refusal of a file picked in the add dialog that is larger than its limit; a dropped one's is "Arquivo".
    QString topicoDoTamanho = "Andamento";

    SemArquivo semArquivo;

    /// Of a drop of formatted text, as each host's rules word it.
    QString recusaDeTexto = recusaDeTextoUsual;

    /// The refusals of a dropped page of the Internet and of formatted text are plain information boxes under the
    /// program's name alone; otherwise warnings of "Arquivo".
    bool formatoInforma = true;

    /// For a picked file that is in use; "%1" is its path.
    QString avisoEmUso = "O arquivo %1 esta aberto em outro processo, verifique!";

    /// Live shape: hidden while the grid takes its room.
    QWidget* detalhe = nullptr;

    /// Live shape: whether the menu offers to retype and to choose the principal file while the grid is shown.
    bool menuCompletoNaGrade = true;

    /// Live shape: the name of the host's tab, for the scanner.
    QString frame;

    /// Live shape: the scanner is told the record's type; otherwise type 0, as the finance module hands it over.
    bool digitalizaComTipo = true;

    /// Live shape: what the repository button asks for. Whatever it leaves empty comes from the record shown: its key
    /// as the only record, its table, type and module.
    std::function<AbreRepositorio()> repositorio;

    /// Editor shape: shows "Nomear arquivo antes de inserir"; with that off, files are added without a type.
    bool tipoOpcional = false;

    /// Editor shape: a record opens with its last stored file selected, as the deposit, object and Kolm editors show
    /// it; otherwise with its first.
    bool ultimoSelecionado = false;
};

} // namespace quorvan::attachments
