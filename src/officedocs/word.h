#pragma once

#include "officedocs/document.h"
#include "platform/files.h"

#include <QByteArray>

#include <memory>

namespace quorvan::officedocs {

/// A word-processing document in the Office Open XML format (.docx), read and written without any office program.
///
/// Its plain text is the body's: one line for each paragraph, those of table cells included, with a Word line break
/// as LF inside its line and a non-breaking hyphen as U+2011, as the office suite reads them. Headers, footers, notes
/// and text boxes are not part of it and are never changed. A text is found even when the editor has split it over
/// several runs of different formatting; its replacement takes the formatting of the run where it begins. "<", ">", "&"
/// and quotes in a replacement are written as text, line breaks become Word line breaks, and characters that XML cannot
/// carry (NUL and the other control characters) are left out.
class WordDocument final : public PlainTextDocument {
public:
    /// Throws OfficeError when the file is no readable .docx.
    static WordDocument open(const QString& path);
    static WordDocument fromBytes(const QByteArray& bytes);

    WordDocument(WordDocument&&) noexcept;
    WordDocument& operator=(WordDocument&&) noexcept;
    ~WordDocument() override;

    QString plainText() const override;
    QList<int> replaceEach(const QList<Replacement>& replacements) override;

    /// Every part of the package is written back; only the body is changed. Throws OfficeError.
    void save(const QString& path, platform::Durability durability = platform::Durability::PowerCut) const;
    QByteArray toBytes() const;

private:
    struct Data;
    explicit WordDocument(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
};

} // namespace quorvan::officedocs
