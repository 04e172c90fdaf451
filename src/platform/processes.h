#pragma once

/// Ending running copies of our programs. Only copies of the same user and the same installation are ever seen.
namespace quorvan::platform {

enum class Program { Quorvan, Scanner };

/// Makes this process a copy of the program, for as long as it lives. Call it after ending the older copies.
void announceProcess(Program program);

/// Ends every other copy and waits, a few seconds at most, until they are gone. True when there was one.
bool ProcessoExiste(Program program);

/// Ends every other copy, then leaves this process's event loop.
void EncerrarAplicacaoAtual(Program program);

} // namespace quorvan::platform
