#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/SimulationRun.h"

// The balance report of a set of runs: CSV files, one per series, and one self-contained
// report.html that draws them (docs/tools.md, "Balance report"). Runs of several seeds are
// drawn as their spread (min, median, max); runs of a baseline content folder beside those of
// the content under study, with the difference in each zone's unlock time listed.
class BalanceReport {
public:
    // Something bought or reached in a run, at a game time.
    struct Progress {
        enum class Kind { Zone, Hire, Upgrade, Map };
        Kind kind = Kind::Zone;
        std::string name;  // the zone's event name, the upgrade's id, or "mart N"
        int map = 0;
        int level = 0;  // upgrades only
        int price = 0;  // zones only
        double seconds = 0;
    };

    BalanceReport(std::vector<SimulationRun> runs, double hours);

    // Writes every file into `folder` (created when missing); false with `error` naming the
    // file that could not be written.
    bool Write(const std::filesystem::path& folder, std::string& error) const;

    // In time order: zones and hires as bought, upgrade levels, marts reached after the first.
    static std::vector<Progress> ProgressOf(const SimulationRun& run);
    static const char* KindName(Progress::Kind kind);

private:
    std::vector<const SimulationRun*> RunsOf(const std::string& label) const;
    std::vector<std::string> Labels() const;
    std::string Html() const;
    std::string CoinsSection() const;
    std::string ProgressSection() const;
    std::string GapsSection() const;
    std::string CustomersSection() const;
    std::string IncomeAndThievesSection() const;
    std::string DifferencesSection() const;
    std::string CoinsCsv() const;
    std::string ProgressCsv() const;
    std::string GapsCsv() const;
    std::string CustomersCsv() const;
    std::string IncomeCsv() const;
    std::string ThievesCsv() const;
    std::string DifferencesCsv() const;

    std::vector<SimulationRun> runs;
    double hours;
};
