#pragma once

#include "db/value.h"
#include "officedocs/document.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

/// The placeholders of document models, and how they are filled.
///
/// A data placeholder is a variable's marker, "<", a keyword and ">@": NOME_CLIENTE<MEMO2>@. A prompt placeholder is a
/// family, a group number from 0 to 10, "|", a caption, "><", a keyword and ">@": @<PROMPT3|Nome do cliente><MEMO1>@.
/// Blanks and line breaks around the keyword part are ignored, and a run of them inside it counts as one blank;
/// markers, families and keywords are compared exactly. The keywords:
///
/// | Keyword | Writes |
/// |---|---|
/// | MEMO1 | the text as it is |
/// | MEMO2 | the text in capitals, accented letters included |
/// | MONEY1 | "R$ 1.234,56", to the exact cent |
/// | MONEY2 | the MONEY1 text and the amount in words in parentheses, with no blank before them |
/// | MONEY3 | the amount in words (empty for zero and above 999.999,99) |
/// | DATA1, DATA2 | "05/01/2024", "05 de janeiro de 2024" |
/// | DATAHORA1, DATAHORA2 | "05/01/2024 14:30:00", "05 de janeiro de 2024, às 14:30h" |
///
/// | Family | Keywords | Asks for |
/// |---|---|---|
/// | "@<PROMPT" | MEMO1, MEMO2 | a text |
/// | "@<VLR" | MONEY1, MONEY2, MONEY3 | an amount |
/// | "@<CALENDARIO" | DATA1, DATA2, or DATAHORA1, DATAHORA2 | a date, or a date and time |
/// | "@<COMBO" | MEMO1, MEMO2 | one of the choices that follow the caption: @<COMBO1|Situação|Ativo|Inativo><MEMO1>@ |
namespace quorvan::officedocs {

enum class PromptKind { Text, Amount, Date, DateTime, Choice };

/// One question of a model: a family and a group number, whose placeholders all take its one answer.
struct Prompt {
    QString family; ///< "@<PROMPT", "@<VLR", "@<CALENDARIO" or "@<COMBO"
    int group = 0;
    PromptKind kind = PromptKind::Text;
    /// As the user reads it: without ">", and for a choice only the part before the first "|". Where a group appears
    /// with several captions, the last one found; for a choice, the first, whose list it offers.
    QString caption;
    QStringList choices;      ///< For PromptKind::Choice, in the model's order.
    QStringList placeholders; ///< The group's placeholder texts as the model spells them, in the order found.

    /// What names the answer among the models of one request: family, group and caption.
    QString key() const;
};

/// The answers given in one request, which all its models share: a later model is asked only what an earlier one did
/// not ask. Each answer is the text that the prompt form gives: an amount as "1234,56", a date as "05/01/2024", a date
/// and time as "05/01/2024 14:30:00".
struct Answers {
    QMap<QString, QString> byPrompt; ///< By Prompt::key().

    QByteArray toJson() const;
    /// Nothing for what is no answers' file.
    static std::optional<Answers> fromJson(const QByteArray& json);
};

/// Asks the user the prompts that the request has not answered yet. Gives one answer for each prompt, in order, or
/// nothing when the user left without confirming. Called at most once for each filling, and only with prompts.
using AskPrompts = std::function<std::optional<QStringList>(const QList<Prompt>& prompts)>;

/// A message for the user: messages::warn(topic, text).
struct Notice {
    QString topic;
    QString text;
    bool operator==(const Notice&) const = default;
};

struct FillResult {
    enum class Outcome {
        Filled,    ///< Every placeholder was replaced; keep `answers` for the request's next model.
        Cancelled, ///< The user left the prompt form, or the document's stop was requested: nothing to tell.
        Refused,   ///< The model or an answer is wrong: show `notices`, in order, and file nothing.
    };
    Outcome outcome = Outcome::Filled;
    QList<Notice> notices;
    Answers answers;
    /// Cancelled at the prompt form: the data placeholders have been filled all the same, the prompts left as they
    /// stood.
    bool dataFilled = false;
};

/// What becomes of the placeholders of a variable that has no column in the data row.
enum class MissingColumn {
    Leave,  ///< They stay as they are, as a workbook's do.
    Refuse, ///< The model is refused with the notice of an unreadable value, as a Word document is.
};

/// Fills a model's placeholders: first the data placeholders, variable i taking the value of column i of the data
/// row, then the prompt placeholders, from the known answers and, for the rest, from `ask`.
///
/// `variables` are the markers of the model's variables list, without the "<". A variable beyond the data row's last
/// column is handled as `missing` says; a null value empties its placeholders whatever their keyword. A data
/// placeholder whose keyword is none of the nine, or that has no ">@" after it, refuses the model with the two notices
/// of a broken model, as does a prompt placeholder without its caption's "><" (or with a ">@" before it), with no ">@",
/// or with a keyword that its family does not take. An answer that cannot be read as its keyword needs refuses it with
/// a notice naming the prompt, and so does a document that would grow too large (TooLarge). The time it takes grows
/// with the model's text and what is put into it.
FillResult fillPlaceholders(PlainTextDocument& document, const QStringList& variables, const QList<db::Value>& data,
                            const Answers& known, const AskPrompts& ask, MissingColumn missing = MissingColumn::Leave);

/// The prompts of a model, without filling anything: what fillPlaceholders() would ask with no known answers.
/// Nothing when the model is refused.
std::optional<QList<Prompt>> collectPrompts(const QString& text);

} // namespace quorvan::officedocs
