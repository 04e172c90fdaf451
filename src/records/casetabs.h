#pragma once

#include "records/casecontext.h"
#include "shared/rights.h"

#include <functional>
#include <memory>

/// The registry by which business areas supply the tabs of the case window, which includes none of them.
/// An area adds one line to its registerRoutes():
///
///     records::provideTab<TFrameMenuTopTarefa>(records::TipoAba::Tarefa);
namespace quorvan::records {

class CaseFrame;

/// The kinds of tab, by their items of Regra::VerAbaProcesso.
enum class TipoAba {
    Processo = 1,
    Numero = 2,
    Objeto = 3,
    Participante = 4,
    Andamento = 5,
    Tarefa = 6,
    Avaliacao = 7,
    Lancamento = 8,
    Deposito = 9,
    Robot = 10,
};

/// The kind whose key word the tab's name contains. Case counts, except in "ROBOT".
std::optional<TipoAba> tipoDaAba(const QString& nome);

/// What a frame is given.
struct AbaDoCaso {
    Caso caso;
    TipoAba tipo = TipoAba::Processo;
    QString caption; ///< Of the tab; the objects tab calls its records by it.

    /// Such as "Carregando Tarefa(s), Aguarde...".
    QString textoCarregando() const;
};

/// Whether the user may see the tab: the first step of a frame's load, on its worker.
Permissao consultaAba(db::Connection& db, TipoAba tipo);

/// The frame belongs to the parent.
using FrameFactory = std::function<CaseFrame*(const AbaDoCaso&, QWidget* parent)>;

/// An empty factory withdraws the tab.
void provideTab(TipoAba tipo, FrameFactory factory);

template <typename Frame>
void provideTab(TipoAba tipo)
{
    provideTab(tipo, [](const AbaDoCaso& aba, QWidget* parent) { return new Frame(aba, parent); });
}

/// A tab whose frame nobody provides is shown disabled.
bool hasFrame(const QString& nome);

/// Null when nobody provides it. The frame has not begun to load. It is built inside its parent from the start: moving
/// a finished tree of widgets into a styled window restyles every one of them.
CaseFrame* createFrame(const AbaDoCaso& aba, QWidget* parent);

} // namespace quorvan::records
