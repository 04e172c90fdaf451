#pragma once

/// The groups of figures, each of which wants a process of its own. docs/performance.md says what they measure.
namespace quorvan::bench {

void measureStart();
void measureCases();
void measureGrid();
void measureStalls();
void measureTransfers();
void measureLeaks();
void measureDashboard();
void measureFinance();
void measureReports();
void measureDocuments();

} // namespace quorvan::bench
