#include "shared/links.h"

#include "platform/shell.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/opening.h"

#include <QRegularExpression>

namespace quorvan {

namespace {

struct Entity {
    QStringView word;
    int SelecaoProcesso::*codigo;
    int SelecaoProcesso::*codigoPai = nullptr;
};

/// The first of these words that occurs anywhere in the link decides. Stored links spell one of them with a Z.
constexpr Entity entities[] = {
    {u"ANDAMENTO", &SelecaoProcesso::andamento, &SelecaoProcesso::numeroAndamento},
    {u"TAREFA", &SelecaoProcesso::tarefa},
    {u"LANCAMENTO", &SelecaoProcesso::lancamento, &SelecaoProcesso::natureza},
    {u"PARTICIPANTE", &SelecaoProcesso::participante},
    {u"NUMERO", &SelecaoProcesso::outroNumero},
    {u"OBJETO", &SelecaoProcesso::objeto},
    {u"AVALIAZAO", &SelecaoProcesso::avaliacao},
    {u"AVALIACAO", &SelecaoProcesso::avaliacao},
    {u"DEPOSITO", &SelecaoProcesso::deposito, &SelecaoProcesso::numeroDeposito},
    {u"ROBOT", &SelecaoProcesso::numeroRobot},
};

std::optional<QString> tagValue(const QString& link, const QString& tag)
{
    const QString opening = "<" + tag + ">";
    const qsizetype start = link.indexOf(opening, 0, Qt::CaseInsensitive);
    const qsizetype end = start < 0 ? -1 : link.indexOf("</" + tag + ">", start, Qt::CaseInsensitive);
    if (end < 0)
        return std::nullopt;
    return link.first(end).sliced(start + opening.size()).trimmed();
}

/// An absent or empty tag names no record. False when it holds anything but a whole number.
bool readKey(const QString& link, const QString& tag, int& key)
{
    const QString value = tagValue(link, tag).value_or(QString());
    bool readable = true;
    key = value.isEmpty() ? 0 : value.toInt(&readable);
    return readable;
}

Link caseLink(const QString& link)
{
    AbreProcesso request{.busca = tagValue(link, "buscaprocesso").value_or(QString()),
                         .aba = tagValue(link, "menu").value_or(QString()),
                         .mantemBusca = true};
    const auto entity = std::ranges::find_if(
        entities, [&](const Entity& candidate) { return link.contains(candidate.word, Qt::CaseInsensitive); });
    if (entity == std::end(entities))
        return request;

    const bool readable = readKey(link, "codigo", request.selecao.*entity->codigo)
                       && (!entity->codigoPai || readKey(link, "codigopai", request.selecao.*entity->codigoPai));
    return readable ? Link(request) : InvalidLink();
}

Link address(const QString& link)
{
    static const QRegularExpression path(R"(\A(/|\\\\|[A-Za-z]:[\\/]))");
    const QUrl url = link.contains(path) ? QUrl::fromLocalFile(link) : QUrl::fromUserInput(link);
    return url.isValid() ? Link(url) : InvalidLink();
}

template <typename Request>
void openModule(const Request& request, QObject* opener)
{
    if (Navigation::canOpen<Request>())
        Navigation::open(request, opener);
    else
        messages::warn("aviso", "O módulo deste link não está disponível.");
}

} // namespace

Link parseLink(const QString& text)
{
    if (text.contains("ABREFORMPESSOA", Qt::CaseInsensitive))
        return AbrePessoa{tagValue(text, "utilizarbusca")};
    if (text.contains("ABREMENUPROC", Qt::CaseInsensitive))
        return caseLink(text);
    return address(text.trimmed());
}

void RotinaDadosHTML(const QString& Rotina, QObject* opener)
{
    const Link link = parseLink(Rotina);
    messages::guarded("Erro", [&] {
        if (const auto* pessoa = std::get_if<AbrePessoa>(&link)) {
            openModule(*pessoa, opener);
        } else if (const auto* processo = std::get_if<AbreProcesso>(&link)) {
            Navigation::open(AtualizaPendencias(), opener);
            openModule(*processo, opener);
        } else if (const auto* url = std::get_if<QUrl>(&link)) {
            // A file is opened as every file is, so that a file that no program takes is told, with its folder.
            if (url->isLocalFile())
                abreComPrograma(url->toLocalFile());
            else if (!platform::shellOpen(*url))
                messages::warn("aviso", "Não foi possível abrir " + url->toDisplayString());
        } else {
            messages::warn("aviso", "Link inválido: " + Rotina);
        }
    });
}

} // namespace quorvan
