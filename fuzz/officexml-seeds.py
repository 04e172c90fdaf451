#!/usr/bin/env python3
"""Writes the hostile seeds of the officexml target into fuzz/seeds/officexml/: models that once made the readers and
the filling take minutes or gigabytes. Run it again after changing it; the files are checked in.

    fuzz/officexml-seeds.py
"""

import zipfile
from pathlib import Path

SEEDS = Path(__file__).resolve().parent / "seeds" / "officexml"
W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
S = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def write(name, parts):
    with zipfile.ZipFile(SEEDS / name, "w") as package:
        for part, content in parts.items():
            # A fixed time, so that the same seeds are written again byte for byte.
            entry = zipfile.ZipInfo(part, date_time=(1980, 1, 1, 0, 0, 0))
            package.writestr(entry, content, zipfile.ZIP_DEFLATED, compresslevel=9)


def word(name, body):
    write(name, {"word/document.xml": f'<w:document xmlns:w="{W}"><w:body>{body}</w:body></w:document>'})


def main():
    # 2,000 placeholders in one text element.
    word("placeholders-in-one-run.docx", "<w:p><w:r><w:t>" + "NOME&lt;MEMO1&gt;@ @" * 2000 + "</w:t></w:r></w:p>")
    # A placeholder between the halves of 20,000 others, which taking it out of the text would join.
    word("nested-placeholders.docx", "<w:p><w:r><w:t>" + "@&lt;PROM" * 20_000 + "@&lt;PROMPT1|a&gt;&lt;MEMO1&gt;@"
         + "PT1|a&gt;&lt;MEMO1&gt;@" * 20_000 + "</w:t></w:r></w:p>")
    # Placeholders inside the captions of others.
    word("captions-with-placeholders.docx",
         "<w:p><w:r><w:t>" + "@&lt;PROMPT1|" * 160 + "x" + "&gt;&lt;MEMO1&gt;@" * 160 + "</w:t></w:r></w:p>")
    # 20,000 prompts, each with a caption of its own: enough to show a search that grows with their number, and
    # quick enough under the instrumentation, where 100,000 take ten seconds.
    word("many-prompts.docx",
         "".join(f"<w:p><w:r><w:t>@&lt;PROMPT1|P{n}&gt;&lt;MEMO1&gt;@</w:t></w:r></w:p>" for n in range(20_000)))
    # 6 million empty paragraphs: a body of 36 MB.
    word("empty-paragraphs.docx", "<w:p/>" * 6_000_000)
    # A body that unpacks to 250 MB.
    word("zip-bomb.docx", "<w:p><w:r><w:t>" + " " * (250 << 20) + "</w:t></w:r></w:p>")
    # 3 million shared strings.
    write("shared-strings.xlsx", {
        "xl/workbook.xml": f'<workbook xmlns="{S}" xmlns:r="{R}"><sheets><sheet name="a" sheetId="1" r:id="rId1"/>'
                           "</sheets></workbook>",
        "xl/_rels/workbook.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{R}/worksheet" Target="worksheets/sheet1.xml"/>'
            f'<Relationship Id="rId2" Type="{R}/sharedStrings" Target="sharedStrings.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": f'<worksheet xmlns="{S}"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>'
                                    "</row></sheetData></worksheet>",
        "xl/sharedStrings.xml": f'<sst xmlns="{S}">' + "<si/>" * 3_000_000 + "</sst>",
    })
    # A sheet that unpacks to 250 MB, in a part whose name does not say that it is XML.
    write("renamed-sheet-bomb.xlsx", {
        "xl/workbook.xml": f'<workbook xmlns="{S}" xmlns:r="{R}"><sheets><sheet name="a" sheetId="1" r:id="rId1"/>'
                           "</sheets></workbook>",
        "xl/_rels/workbook.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{R}/worksheet" Target="worksheets/sheet1.dados"/></Relationships>',
        "xl/worksheets/sheet1.dados": f'<worksheet xmlns="{S}">' + " " * (250 << 20) + "<sheetData/></worksheet>",
    })


if __name__ == "__main__":
    main()
