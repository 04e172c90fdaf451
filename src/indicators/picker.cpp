/*
 * Lists the users with their scores and hands the code of the chosen one to the dashboard.
 * populaUsuarios keeps the dashboard and the starting code, clears the old rows and starts the
 * load, whose result mostraUsuarios turns into one frame per user. Mouse, focus and key events of
 * those frames come to eventFilter, which moves the highlight through clicaInfUsuario or confirms
 * through seleciona. The link between these steps is m_codigoUsuario: seleciona passes on whatever
 * it holds at that moment.
 */
#include "indicators/dashboard.h"
#include "shared/session.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

namespace quorvan::indicators {

namespace {

// Both styles have a left border of 4px, so moving the highlight does not shift a row's contents.
// Each ends in a semicolon because a border-bottom declaration is put after it.
constexpr const char* destacada = "background: #FDEBD9; border-left: 4px solid #F48E33;";
constexpr const char* normal = "background: white; border-left: 4px solid white;";

} // namespace

TFrmKPIUsuarios::TFrmKPIUsuarios()
    : Window("FrmKPIUsuarios")
    , m_lista(new QVBoxLayout)
{
    setTitle("Lista de Usuarios");
    m_lista->setSpacing(0);
    m_lista->setContentsMargins(0, 0, 0, 0);
    auto* lista = ui::scrolling("ScrollLista", m_lista);
    m_estado = new ui::StatePane("PnlListaUsuarios", lista);
    QPushButton* selecionar = ui::button("Panel3", "Selecionar", "primary");
    connect(selecionar, &QPushButton::clicked, this, &TFrmKPIUsuarios::seleciona);
    setBody(
        ui::column({ui::label("Label1", "Usuario(s)", "heading"), {m_estado, 1}, ui::row({ui::stretch, selecionar})},
                   ui::spacing, ui::margin));
    resize(384, 520); // So that a long name leaves the trend and the score whole.
}

void TFrmKPIUsuarios::populaUsuarios(TFrmModuloKPI* dashboard, int codigoUsuario)
{
    m_dashboard = dashboard;
    m_codigoUsuario = codigoUsuario;
    m_estado->showLoading("Pesquisando Usuarios");
    for (QWidget* linha : std::as_const(m_linhas))
        ui::discard(linha);
    // With the old rows out of the list, eventFilter ignores any event that still comes from them,
    // and the search for the starting row cannot meet them.
    m_linhas.clear();
    // The logged-on user's code is read here and travels as a copy, so the query does not ask the
    // session itself.
    m_load.start(
        [logado = codUsuario()](db::Connection& db) { return listaScores(db, logado); },
        [this](const QList<Score>& scores) { mostraUsuarios(scores); },
        [this](const QString& erro) { m_estado->showError("Não foi possível carregar os usuários.\n" + erro); });
}

void TFrmKPIUsuarios::mostraUsuarios(const QList<Score>& scores)
{
    // Leaving here also guards the call of m_linhas.first() below, which needs at least one row.
    if (scores.isEmpty()) {
        m_estado->showEmpty("Nenhum Usuario Encontrado");
        return;
    }
    for (const Score& score : scores) {
        const QString codigo = QString::number(score.codUser);
        auto* linha = new QFrame;
        // The code makes the name unique, so the "#name" selector of the row's style sheet reaches
        // this frame and not its labels or the other rows.
        linha->setObjectName("PanelINDI" + codigo);
        // clicaInfUsuario and the search for the starting row read the user's code back from this
        // property.
        linha->setProperty("codUser", score.codUser);
        linha->setFixedHeight(74);
        linha->setCursor(Qt::PointingHandCursor);
        linha->setFocusPolicy(Qt::StrongFocus); // Tab and the arrows reach each user; Enter or Space picks.
        QLabel* foto = ui::label("ImgUsuario");
        foto->setPixmap(retrato(score.foto, 56));
        foto->setFixedSize(56, 56);
        QLabel* nome = ui::label("LblUSER" + codigo, score.nome);
        nome->setStyleSheet("font-weight: 600; border: none; background: transparent;");
        QLabel* grupo = ui::label("LblGRUPO" + codigo, score.grupo, "muted");
        QLabel* tendencia = ui::label("ImgTendencia" + codigo);
        tendencia->setFixedSize(28, 20);
        tendencia->setAlignment(Qt::AlignCenter);
        // Without a trend the label stays blank, but its fixed width keeps the scores of all rows
        // in one column.
        if (const QIcon icone = iconeDaTendencia(score.tendencia.value_or(QString())); !icone.isNull())
            tendencia->setPixmap(icone.pixmap(20, 20));
        QLabel* nota = ui::label("LblNOTA" + codigo, score.nota);
        // Every score in its colour, with a trend or without.
        nota->setStyleSheet(
            QString("font-size: 20px; color: %1;").arg((score.cor.isValid() ? score.cor : ui::color::text).name()));
        nota->setAlignment(Qt::AlignCenter);
        nota->setFixedWidth(56);
        // Appended, not replaced, so that nota keeps the size and colour set above. The name is
        // left out because its own style already holds both declarations.
        for (QLabel* texto : {foto, grupo, tendencia, nota})
            texto->setStyleSheet(texto->styleSheet() + "border: none; background: transparent;");
        linha->setLayout(
            ui::row({foto, {ui::column({ui::stretch, nome, grupo, ui::stretch}, 2), 1}, tendencia, nota}, 8, 8));
        linha->setStyleSheet(QString("#%1 { %2 border-bottom: 1px solid #C0C0C0; }").arg(linha->objectName(), normal));
        linha->installEventFilter(this);
        m_lista->addWidget(linha);
        m_linhas.append(linha);
    }
    m_lista->addStretch();
    // When the starting user is not in the list, no row is highlighted and m_codigoUsuario keeps
    // the code that was passed in.
    const auto inicial = std::find_if(m_linhas.begin(), m_linhas.end(), [this](QWidget* linha) {
        return linha->property("codUser").toInt() == m_codigoUsuario;
    });
    // Code 0 highlights the first row without choosing it. clicaInfUsuario stores that row's code,
    // so the reset to 0 has to come after the call; confirming at once then passes 0 to the
    // dashboard.
    if (m_codigoUsuario == 0)
        clicaInfUsuario(m_linhas.first()), m_codigoUsuario = 0;
    else if (inicial != m_linhas.end())
        clicaInfUsuario(*inicial);
    m_estado->showContent();
}

// Restyles every row, which leaves exactly one highlighted without remembering the previous one.
// The highlight and m_codigoUsuario change together here.
void TFrmKPIUsuarios::clicaInfUsuario(QWidget* linha)
{
    for (QWidget* outra : std::as_const(m_linhas))
        outra->setStyleSheet(QString("#%1 { %2 border-bottom: 1px solid #C0C0C0; }")
                                 .arg(outra->objectName(), outra == linha ? destacada : normal));
    m_codigoUsuario = linha->property("codUser").toInt();
}

void TFrmKPIUsuarios::seleciona()
{
    if (m_dashboard)
        m_dashboard->setUsuario(m_codigoUsuario);
    finish();
}

bool TFrmKPIUsuarios::eventFilter(QObject* watched, QEvent* event)
{
    auto* linha = qobject_cast<QWidget*>(watched);
    if (linha && m_linhas.contains(linha)) {
        if (event->type() == QEvent::MouseButtonPress) {
            clicaInfUsuario(linha);
            return true;
        }
        // A double-click chooses the row again before confirming, so seleciona passes the code of
        // the row under the pointer.
        if (event->type() == QEvent::MouseButtonDblClick) {
            clicaInfUsuario(linha);
            seleciona();
            return true;
        }
        // This event is not consumed: it goes on to the base class after the highlight has
        // followed the focus.
        if (event->type() == QEvent::FocusIn) {
            clicaInfUsuario(linha);
            // The scroll area is found by name, which must stay the one that the constructor gives
            // to ui::scrolling.
            findChild<QScrollArea*>("ScrollLista")->ensureWidgetVisible(linha, 0, 0);
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const qsizetype at = m_linhas.indexOf(linha);
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                seleciona();
                return true;
            }
            // At either end of the list the arrow is not consumed and goes on to the base class.
            if ((key == Qt::Key_Down && at + 1 < m_linhas.size()) || (key == Qt::Key_Up && at > 0)) {
                // Moving the focus is enough: the FocusIn of the new row highlights it, stores its
                // code and scrolls it into view.
                m_linhas[key == Qt::Key_Down ? at + 1 : at - 1]->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return Window::eventFilter(watched, event);
}

} // namespace quorvan::indicators
