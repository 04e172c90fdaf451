#pragma once

#include <QString>

#include <optional>

namespace quorvan::scanner {

/// The choices that the companion remembers from one run to the next, in "Scanner.inf".
struct Padroes {
    QString scanner;
    QString tipoDigi;
    bool exibirInterface = false;
};

std::optional<Padroes> LeDefault();
void SalvaDefault(const Padroes& padroes);

} // namespace quorvan::scanner
