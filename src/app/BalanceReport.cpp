/*
 * Turns the recorded runs of a simulated player into CSV tables and an HTML page with charts.
 * Write builds the texts and puts them in a folder; Html joins the sections, most of which group
 * the runs by label and draw a single line for one run or a band with its median for several.
 * ProgressOf merges a summary's purchases, upgrades and marts into one list in time order, and the
 * tables and charts about progress, gaps and unlock times build on it. The page needs at least one
 * run, since it reads the first label and the lowest seed without asking.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "app/SvgChart.h"

namespace {

using Point = SvgChart::Point;
constexpr auto Escaped = &SvgChart::Escaped;
using Getter = std::function<double(const TimelineSample&)>;

// These two must equal the labels given to the runs: the comparison of unlock times finds its two
// sides by them. Runs under another label still appear in the charts.
constexpr const char* CONTENT = "content";
constexpr const char* BASELINE = "baseline";
// A fraction of one lane, kept well below 1 so that a shifted mark stays nearer to its own lane
// than to the next.
constexpr double UPGRADE_LANE_OFFSET = 0.22;

const char* ColorOf(const std::string& label) {
    return label == BASELINE ? "#e8772e" : "#2563a8";
}

std::string Clock(double seconds) {
    // Rounds once, before splitting, so the seconds never show as 60: 59.6 becomes 60 and prints
    // 0:01:00. Hours are not wrapped at a day; 3725 prints 1:02:05.
    const long total = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::string Fixed(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes a copy because it sorts. An even count gives the mean of the two middle values, so 1, 3,
// 5, 9 gives 4; an empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Per minute (or per any index) the least, middle and greatest value over the runs that reach
// it.
struct Spread {
    // The three lists have the same length, and entries with the same index share their x.
    std::vector<Point> low;
    std::vector<Point> middle;
    std::vector<Point> high;
};

Spread SpreadOf(const std::vector<std::vector<Point>>& curves) {
    // Points are grouped by exactly equal x. That works because the curves use whole minutes or
    // purchase numbers, and the sorted map gives the result in rising x.
    std::map<double, std::vector<double>> byX;
    for (const std::vector<Point>& curve : curves) {
        for (const Point& point : curve) {
            byX[point.x].push_back(point.y);
        }
    }
    Spread spread;
    for (const auto& [x, values] : byX) {
        // A group exists only once a point has been put in it, so the least and greatest value can
        // be read without a check for empty. Where only the longest run still has points, all
        // three values are the same and the band closes to a line.
        spread.low.push_back({x, *std::min_element(values.begin(), values.end())});
        spread.middle.push_back({x, Median(values)});
        spread.high.push_back({x, *std::max_element(values.begin(), values.end())});
    }
    return spread;
}

std::vector<Point> CurveOf(const SimulationRun& run, const Getter& value) {
    std::vector<Point> curve;
    for (const TimelineSample& sample : run.timeline) {
        curve.push_back({static_cast<double>(sample.minute), value(sample)});
    }
    return curve;
}

// One line for one run; a band and its median for several.
void DrawSpread(SvgChart& chart, const std::string& name, const std::string& color,
                const std::vector<std::vector<Point>>& curves, bool dashed = false) {
    // With a single run the least, middle and greatest value would coincide, so no band is drawn
    // and the name goes without "(median)".
    if (curves.size() == 1) {
        chart.AddLine(name, color, curves.front(), dashed);
        return;
    }
    const Spread spread = SpreadOf(curves);
    chart.AddBand(color, spread.low, spread.high);
    chart.AddLine(name + " (median)", color, spread.middle, dashed);
}

// The minutes since the purchase before it, for every purchase in order (the first counts
// from the start of the run).
std::vector<Point> GapsOf(const std::vector<BalanceReport::Progress>& progress) {
    std::vector<Point> gaps;
    // Purchases at 60, 180 and 210 seconds give the points (1, 1), (2, 2) and (3, 0.5). The steps
    // must be in time order, as ProgressOf returns them, or gaps would come out negative.
    double before = 0;
    for (const BalanceReport::Progress& step : progress) {
        // Numbered from 1, so a reader that wants the step itself has to subtract 1. There is one
        // gap per step, which lets GapsCsv walk both lists with one index.
        gaps.push_back({static_cast<double>(gaps.size() + 1), (step.seconds - before) / 60.0});
        before = step.seconds;
    }
    return gaps;
}

int MapOfUpgrade(const std::string& id) {
    // Static, so the pattern is compiled once and not for each upgrade.
    // "upgrade_map0_player_speed" gives 0 and an id with "_map12_" gives 12; an id without such a
    // part counts for map 0.
    static const std::regex MAP("_map([0-9]+)_");
    std::smatch found;
    return std::regex_search(id, found, MAP) ? std::stoi(found[1]) : 0;
}

// Only the title is escaped. The body is taken as finished markup, so callers must escape the
// names they put in it.
std::string Section(const std::string& title, const std::string& body) {
    return "<section>\n<h2>" + Escaped(title) + "</h2>\n" + body + "</section>\n";
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps line ends as written on every platform. An existing file is replaced.
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closing comes before the check because it writes out what is still buffered; a full disk may
    // only show at this point.
    out.close();
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

// The class names are shared with the markup built below: "later" and "earlier" are the very words
// DifferencesSection puts in its cells, so renaming one here loses the colour there.
constexpr const char* STYLE = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 24px auto; max-width: 900px;
       color: #1d2733; background: #f4f1ea; }
h1 { font-size: 26px; margin-bottom: 4px; }
h2 { font-size: 18px; margin: 28px 0 8px; }
p.note { color: #56606b; font-size: 13px; margin: 4px 0 10px; }
section { background: #fff; padding: 8px 14px 14px; border-radius: 8px; margin-bottom: 16px;
          box-shadow: 0 1px 3px rgba(0,0,0,0.12); }
table { border-collapse: collapse; font-size: 13px; width: 100%; }
th, td { text-align: left; padding: 3px 8px; border-bottom: 1px solid #e3e0d8; }
td.later { color: #b3261e; } td.earlier { color: #1b7a3d; }
svg.chart text { font-family: "DejaVu Sans", Arial, sans-serif; }
svg.chart .title { font-size: 15px; font-weight: bold; fill: #1d2733; }
svg.chart .tick, svg.chart .legend { font-size: 11px; fill: #3b4652; }
svg.chart .axis { font-size: 12px; fill: #3b4652; }
svg.chart .callout { font-size: 12px; font-weight: bold; fill: #b3261e; }
svg.chart .grid { stroke: #ebe8e1; stroke-width: 1; }
svg.chart .lane { stroke: #d8d4ca; stroke-width: 1; stroke-dasharray: 2 3; }
svg.chart .frame { fill: none; stroke: #9aa3ad; stroke-width: 1; }
)";

}  // namespace

// The report owns its runs. RunsOf hands out pointers into this list, so it must not change while
// they are in use. The hours are only printed in the page's introduction.
BalanceReport::BalanceReport(std::vector<SimulationRun> runs, double hours)
    : runs(std::move(runs)), hours(hours) {}

// These words are the values of the kind column in progress.csv. The return after the switch
// serves a value outside the enum.
const char* BalanceReport::KindName(Progress::Kind kind) {
    switch (kind) {
        case Progress::Kind::Zone:
            return "zone";
        case Progress::Kind::Hire:
            return "hire";
        case Progress::Kind::Upgrade:
            return "upgrade";
        case Progress::Kind::Map:
            return "map";
    }
    return "zone";
}

std::vector<BalanceReport::Progress> BalanceReport::ProgressOf(const SimulationRun& run) {
    std::vector<Progress> progress;
    const nlohmann::ordered_json& summary = run.summary;
    // A missing key falls back to an empty list or a zero, so a summary without one of the lists
    // simply adds no steps of that kind.
    for (const auto& zone : summary.value("zonesBought", nlohmann::ordered_json::array())) {
        const std::string name = zone.value("zone", "");
        progress.push_back(
            Progress{name.starts_with("hire_") ? Progress::Kind::Hire : Progress::Kind::Zone, name,
                     zone.value("map", 0), 0, zone.value("price", 0), zone.value("time", 0.0)});
    }
    for (const auto& upgrade : summary.value("upgradesBought", nlohmann::ordered_json::array())) {
        const std::string id = upgrade.value("id", "");
        // The summary holds no map or price for an upgrade, so the map is read from its id and the
        // price is left at 0.
        progress.push_back(Progress{Progress::Kind::Upgrade, id, MapOfUpgrade(id),
                                    upgrade.value("level", 0), 0, upgrade.value("time", 0.0)});
    }
    const auto maps = summary.value("mapsReached", nlohmann::ordered_json::array());
    // Starts at 1 because the first entry is the mart the run began in, which is no progress.
    for (std::size_t i = 1; i < maps.size(); ++i) {
        const int map = maps[i].value("map", 0);
        progress.push_back(Progress{Progress::Kind::Map, "mart " + std::to_string(map), map, 0, 0,
                                    maps[i].value("time", 0.0)});
    }
    // Stable, so steps with the same time keep the order they were added in: zones first, then
    // upgrades, then marts. Equal times do occur, since one frame can bring several steps.
    std::stable_sort(progress.begin(), progress.end(),
                     [](const Progress& a, const Progress& b) { return a.seconds < b.seconds; });
    return progress;
}

// Labels keep the order of their first run, which sets the order of lanes and chart lines. A label
// in this list has at least one run, so callers may take the front of RunsOf for it.
std::vector<std::string> BalanceReport::Labels() const {
    std::vector<std::string> labels;
    for (const SimulationRun& run : runs) {
        if (std::find(labels.begin(), labels.end(), run.label) == labels.end()) {
            labels.push_back(run.label);
        }
    }
    return labels;
}

std::vector<const SimulationRun*> BalanceReport::RunsOf(const std::string& label) const {
    std::vector<const SimulationRun*> of;
    for (const SimulationRun& run : runs) {
        if (run.label == label) {
            of.push_back(&run);
        }
    }
    return of;
}

bool BalanceReport::Write(const std::filesystem::path& folder, std::string& error) const {
    std::error_code failed;
    // The error code form does not throw. A folder that could not be made shows up as a failed
    // write just below, which fills in the message.
    std::filesystem::create_directories(folder, failed);
    // All these texts are built before the first file is opened. A failed write stops the loop,
    // and files written before it stay in the folder.
    const std::vector<std::pair<const char*, std::string>> files{
        {"coins.csv", CoinsCsv()},   {"progress.csv", ProgressCsv()},
        {"gaps.csv", GapsCsv()},     {"customers.csv", CustomersCsv()},
        {"income.csv", IncomeCsv()}, {"thieves.csv", ThievesCsv()},
        {"report.html", Html()}};
    for (const auto& [name, text] : files) {
        if (!WriteFile(folder / name, text, error)) {
            return false;
        }
    }
    // A comparison needs two sides, so with one label there is no differences.csv.
    if (Labels().size() > 1) {
        return WriteFile(folder / "differences.csv", DifferencesCsv(), error);
    }
    return true;
}

// One row per run and minute, as recorded. Like the other tables it writes its fields without
// quotes, so labels and names must not contain commas.
std::string BalanceReport::CoinsCsv() const {
    std::string csv = "label,seed,minute,coin,coinsEarned,coinsSpent\n";
    for (const SimulationRun& run : runs) {
        for (const TimelineSample& s : run.timeline) {
            csv += run.label + "," + std::to_string(run.seed) + "," + std::to_string(s.minute) +
                   "," + std::to_string(s.coin) + "," + std::to_string(s.coinsEarned) + "," +
                   std::to_string(s.coinsSpent) + "\n";
        }
    }
    return csv;
}

std::string BalanceReport::ProgressCsv() const {
    std::string csv = "label,seed,seconds,map,kind,name,level,price\n";
    for (const SimulationRun& run : runs) {
        for (const Progress& step : ProgressOf(run)) {
            // Two decimals match the hundredths of a second in which the summary gives its times.
            csv += run.label + "," + std::to_string(run.seed) + "," + Fixed(step.seconds, 2) + "," +
                   std::to_string(step.map) + "," + KindName(step.kind) + "," + step.name + "," +
                   std::to_string(step.level) + "," + std::to_string(step.price) + "\n";
        }
    }
    return csv;
}

std::string BalanceReport::GapsCsv() const {
    std::string csv = "label,seed,purchase,seconds,name,gapMinutes\n";
    for (const SimulationRun& run : runs) {
        const std::vector<Progress> progress = ProgressOf(run);
        const std::vector<Point> gaps = GapsOf(progress);
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            // The same index serves both lists: gap i is the wait that ended with step i. The
            // purchase number is written from 1, as in the chart.
            csv += run.label + "," + std::to_string(run.seed) + "," + std::to_string(i + 1) + "," +
                   Fixed(progress[i].seconds, 2) + "," + progress[i].name + "," +
                   Fixed(gaps[i].y, 3) + "\n";
        }
    }
    return csv;
}

std::string BalanceReport::CustomersCsv() const {
    std::string csv = "label,seed,minute,servedThisMinute,waiting,inMart\n";
    for (const SimulationRun& run : runs) {
        // The timeline holds running totals, so each row is the total minus that of the row
        // before. Totals of 5, 12 and 12 give 5, 7 and 0. It starts again at 0 for each run, or
        // the first row of the next run would go negative.
        int servedBefore = 0;
        for (const TimelineSample& s : run.timeline) {
            csv += run.label + "," + std::to_string(run.seed) + "," + std::to_string(s.minute) +
                   "," + std::to_string(s.customersServed - servedBefore) + "," +
                   std::to_string(s.customersWaiting) + "," + std::to_string(s.customersInMart) +
                   "\n";
            servedBefore = s.customersServed;
        }
    }
    return csv;
}

std::string BalanceReport::IncomeCsv() const {
    std::string csv = "label,seed,seconds,map\n";
    for (const SimulationRun& run : runs) {
        // Reads the summary, which has the exact time of each collection; the timeline only knows
        // the total per minute.
        for (const auto& collected :
             run.summary.value("incomeCollected", nlohmann::ordered_json::array())) {
            csv += run.label + "," + std::to_string(run.seed) + "," +
                   Fixed(collected.value("time", 0.0), 2) + "," +
                   std::to_string(collected.value("map", 0)) + "\n";
        }
    }
    return csv;
}

std::string BalanceReport::ThievesCsv() const {
    std::string csv = "label,seed,minute,met,caught\n";
    for (const SimulationRun& run : runs) {
        // Both numbers are running totals, unlike the served column of customers.csv.
        for (const TimelineSample& s : run.timeline) {
            csv += run.label + "," + std::to_string(run.seed) + "," + std::to_string(s.minute) +
                   "," + std::to_string(s.thievesMet) + "," + std::to_string(s.thievesCaught) +
                   "\n";
        }
    }
    return csv;
}

namespace {

// Every zone, hire and mart reached, with the median time over the runs of a label that got
// it, in the order the first of those runs got them.
struct UnlockTime {
    int map = 0;
    std::string name;
    double seconds = 0;
    std::size_t runs = 0;
};

std::vector<UnlockTime> UnlockTimesOf(const std::vector<const SimulationRun*>& runs) {
    std::vector<std::pair<int, std::string>> order;
    std::map<std::pair<int, std::string>, std::vector<double>> times;
    for (const SimulationRun* run : runs) {
        for (const BalanceReport::Progress& step : BalanceReport::ProgressOf(*run)) {
            // An upgrade's name is its id without the level, so its levels would share one key and
            // their times would be mixed in one median.
            if (step.kind == BalanceReport::Progress::Kind::Upgrade) {
                continue;
            }
            const auto key = std::make_pair(step.map, step.name);
            // Has to be asked before the next statement, which creates the entry. Keys that only a
            // later run reached are added behind those of the first run.
            if (!times.contains(key)) {
                order.push_back(key);
            }
            times[key].push_back(step.seconds);
        }
    }
    std::vector<UnlockTime> unlocks;
    for (const auto& key : order) {
        // Runs that never got there have no time in the list and do not pull the median: if two of
        // three runs got a zone at 600 and 800 seconds, the result is 700.
        unlocks.push_back(UnlockTime{key.first, key.second, Median(times[key]), times[key].size()});
    }
    return unlocks;
}

// Matches on map and name together, because the same name may occur in several marts. The pointer
// leads into the given list and lasts only as long as that list is left alone.
const UnlockTime* Find(const std::vector<UnlockTime>& unlocks, const UnlockTime& like) {
    for (const UnlockTime& unlock : unlocks) {
        if (unlock.map == like.map && unlock.name == like.name) {
            return &unlock;
        }
    }
    return nullptr;
}

}  // namespace

std::string BalanceReport::DifferencesCsv() const {
    const std::vector<UnlockTime> content = UnlockTimesOf(RunsOf(CONTENT));
    const std::vector<UnlockTime> baseline = UnlockTimesOf(RunsOf(BASELINE));
    std::string csv = "map,name,contentSeconds,baselineSeconds,differenceSeconds\n";
    for (const UnlockTime& unlock : content) {
        const UnlockTime* other = Find(baseline, unlock);
        // The difference is content minus baseline, so a negative number means the content was
        // faster: 900 against 1020 seconds gives -120.00. Without a counterpart the last two
        // fields stay empty, but their commas remain.
        csv += std::to_string(unlock.map) + "," + unlock.name + "," + Fixed(unlock.seconds, 2) +
               "," + (other ? Fixed(other->seconds, 2) : "") + "," +
               (other ? Fixed(unlock.seconds - other->seconds, 2) : "") + "\n";
    }
    for (const UnlockTime& unlock : baseline) {
        if (!Find(content, unlock)) {
            // Entries only the baseline reached follow at the end, with the content time and the
            // difference left empty so the row still has five fields.
            csv += std::to_string(unlock.map) + "," + unlock.name + ",," +
                   Fixed(unlock.seconds, 2) + ",\n";
        }
    }
    return csv;
}

std::string BalanceReport::DifferencesSection() const {
    const std::vector<UnlockTime> content = UnlockTimesOf(RunsOf(CONTENT));
    const std::vector<UnlockTime> baseline = UnlockTimesOf(RunsOf(BASELINE));
    std::string rows;
    // Either side may be null when it never reached the unlock, which shows as a dash. The first
    // argument only supplies the map and name, so it must be given in both cases.
    auto row = [](const UnlockTime& unlock, const UnlockTime* mine, const UnlockTime* other) {
        std::string difference = "not reached in one of them";
        std::string kind;
        if (mine && other) {
            const double minutes = (mine->seconds - other->seconds) / 60.0;
            // Differences within 0.05 minutes, or 3 seconds, count as the same, as they would show
            // as about 0.0 with one decimal. 90 seconds more gives "1.5 min later". The word is
            // also the cell's class, which picks its colour.
            kind = minutes > 0.05 ? "later" : minutes < -0.05 ? "earlier" : "";
            difference = kind.empty() ? "the same" : Fixed(std::fabs(minutes)) + " min " + kind;
        }
        return "<tr><td>" + std::to_string(unlock.map) + "</td><td>" + Escaped(unlock.name) +
               "</td><td>" + (mine ? Clock(mine->seconds) : "—") + "</td><td>" +
               (other ? Clock(other->seconds) : "—") + "</td><td class=\"" + kind + "\">" +
               difference + "</td></tr>\n";
    };
    for (const UnlockTime& unlock : content) {
        rows += row(unlock, &unlock, Find(baseline, unlock));
    }
    for (const UnlockTime& unlock : baseline) {
        if (!Find(content, unlock)) {
            // Passes the unlock as the baseline's side and null as the content's; the loop above
            // has already covered everything the content reached.
            rows += row(unlock, nullptr, &unlock);
        }
    }
    return Section("What the content changes against the baseline",
                   "<p class=\"note\">Median unlock times over the seeds; later and earlier are "
                   "the content's times against the baseline's.</p>\n<table><tr><th>mart</th>"
                   "<th>zone</th><th>content</th><th>baseline</th><th>difference</th></tr>\n" +
                       rows + "</table>\n");
}

std::string BalanceReport::CoinsSection() const {
    SvgChart held("Coins held", "game minute", "coins");
    SvgChart flow("Coins earned and spent", "game minute", "coins (run total)");
    for (const std::string& label : Labels()) {
        std::vector<std::vector<Point>> coins, earned, spent;
        for (const SimulationRun* run : RunsOf(label)) {
            coins.push_back(CurveOf(*run, [](const TimelineSample& s) { return s.coin; }));
            earned.push_back(CurveOf(*run, [](const TimelineSample& s) { return s.coinsEarned; }));
            spent.push_back(CurveOf(*run, [](const TimelineSample& s) { return s.coinsSpent; }));
        }
        DrawSpread(held, label, ColorOf(label), coins);
        DrawSpread(flow, label + " earned", ColorOf(label), earned);
        // Shares the label's colour with the earned line, so the dashes are what tells the two
        // apart.
        DrawSpread(flow, label + " spent", ColorOf(label), spent, true);
    }
    return Section("Coins", held.Render() + flow.Render());
}

std::string BalanceReport::ProgressSection() const {
    const std::vector<std::string> labels = Labels();
    int marts = 1;
    for (const SimulationRun& run : runs) {
        for (const Progress& step : ProgressOf(run)) {
            // Looks through all runs, not only the ones drawn, so there is a lane for the highest
            // map any of them got to. Maps count from 0, hence the 1 added.
            marts = std::max(marts, step.map + 1);
        }
    }
    std::vector<std::string> lanes;
    for (int map = 0; map < marts; ++map) {
        for (const std::string& label : labels) {
            // Marts form the outer loop, so the labels of one mart lie next to each other. The
            // lane numbers worked out for the marks below depend on this order.
            lanes.push_back("Mart " + std::to_string(map) +
                            (labels.size() > 1 ? " · " + label : std::string()));
        }
    }
    SvgChart chart("Purchases and marts reached, per mart", "game minute", "");
    chart.SetLanes(lanes);
    struct KindLook {
        Progress::Kind kind;
        const char* name;
        const char* color;
        SvgChart::Mark mark;
    };
    const KindLook looks[] = {
        {Progress::Kind::Zone, "zone", "#2563a8", SvgChart::Mark::Square},
        {Progress::Kind::Hire, "hire", "#8e44ad", SvgChart::Mark::Diamond},
        {Progress::Kind::Upgrade, "upgrade", "#27ae60", SvgChart::Mark::Dot},
        {Progress::Kind::Map, "mart reached", "#d35400", SvgChart::Mark::Triangle}};
    // Kinds form the outer loop so that each one becomes a single set of marks with its own shape
    // and legend name, gathered over all labels.
    for (const KindLook& look : looks) {
        std::vector<Point> points;
        std::vector<std::string> titles;
        for (std::size_t l = 0; l < labels.size(); ++l) {
            const std::vector<const SimulationRun*> of = RunsOf(labels[l]);
            // Only the first run of each label is drawn; the marks of several seeds in one lane
            // would cover each other.
            for (const Progress& step : ProgressOf(*of.front())) {
                if (step.kind != look.kind) {
                    continue;
                }
                // Upgrades sit a little under the zones of their lane, so neither hides the other.
                const double lane =
                    static_cast<double>(static_cast<std::size_t>(step.map) * labels.size() + l) +
                    (look.kind == Progress::Kind::Upgrade ? UPGRADE_LANE_OFFSET : 0.0);
                // With two labels, a zone of mart 1 under the second label lies on lane 1 * 2 + 1
                // = 3, and an upgrade there on 3.22. Each point gets its title right after it, so
                // the two lists stay in step.
                points.push_back({step.seconds / 60.0, lane});
                titles.push_back(
                    step.name +
                    (step.level ? " level " + std::to_string(step.level) : std::string()) + " at " +
                    Clock(step.seconds));
            }
        }
        chart.AddMarks(look.name, look.color, look.mark, points, titles);
    }
    std::string note = "<p class=\"note\">The run of seed " +
                       std::to_string(RunsOf(labels.front()).front()->seed) +
                       (labels.size() > 1 ? " of each content folder" : "") +
                       "; hover a mark for its name and time.</p>\n";
    // The height grows by 44 for each lane, so more marts or labels do not squeeze the marks: 4
    // lanes give 246.
    return Section("Timeline", chart.Render(860, 70 + 44 * static_cast<int>(lanes.size())) + note);
}

std::string BalanceReport::GapsSection() const {
    SvgChart chart("Time between two purchases (the next goal in reach)", "purchase number",
                   "minutes since the one before");
    std::string longest;
    for (const std::string& label : Labels()) {
        std::vector<std::vector<Point>> curves;
        for (const SimulationRun* run : RunsOf(label)) {
            curves.push_back(GapsOf(ProgressOf(*run)));
        }
        DrawSpread(chart, label, ColorOf(label), curves);
        // Follows the same rule as DrawSpread, so the callout lands on the line that is drawn.
        const std::vector<Point> middle =
            curves.size() == 1 ? curves.front() : SpreadOf(curves).middle;
        // Without any purchase there is no longest wait, and the search below would have nothing
        // to point to.
        if (middle.empty()) {
            continue;
        }
        // Of several equally long waits this finds the earliest.
        const Point worst = *std::max_element(middle.begin(), middle.end(),
                                              [](Point a, Point b) { return a.y < b.y; });
        const std::vector<Progress> first = ProgressOf(*RunsOf(label).front());
        // Purchase numbers start at 1 and the list at 0, so purchase 7 is entry 6. The wait comes
        // from the median over the runs but the name from the first run, which may have made fewer
        // purchases; hence the check before it is read.
        const std::size_t index = static_cast<std::size_t>(worst.x) - 1;
        const std::string before = index < first.size() ? first[index].name : "";
        chart.AddCallout(worst, "longest " + Fixed(worst.y) + " min, before " + before);
        longest += "<p class=\"note\">" + Escaped(label) + ": the longest wait is " +
                   Fixed(worst.y) + " minutes, before purchase " +
                   std::to_string(static_cast<int>(worst.x)) + " (" + Escaped(before) +
                   (index < first.size() ? " at " + Clock(first[index].seconds) : "") +
                   " in seed " + std::to_string(RunsOf(label).front()->seed) + ").</p>\n";
    }
    return Section("Next goal in reach", chart.Render() + longest);
}

std::string BalanceReport::CustomersSection() const {
    SvgChart served("Customers served per minute", "game minute", "customers");
    SvgChart waiting("Customers waiting in line", "game minute", "customers");
    for (const std::string& label : Labels()) {
        std::vector<std::vector<Point>> perMinute, inLine;
        for (const SimulationRun* run : RunsOf(label)) {
            std::vector<Point> curve;
            // Turns the running total into customers per minute, the same way as CustomersCsv, and
            // starts again for each run.
            int before = 0;
            for (const TimelineSample& s : run->timeline) {
                curve.push_back({static_cast<double>(s.minute),
                                 static_cast<double>(s.customersServed - before)});
                before = s.customersServed;
            }
            perMinute.push_back(curve);
            inLine.push_back(
                CurveOf(*run, [](const TimelineSample& s) { return s.customersWaiting; }));
        }
        DrawSpread(served, label, ColorOf(label), perMinute);
        DrawSpread(waiting, label, ColorOf(label), inLine);
    }
    return Section("Customers", served.Render() + waiting.Render());
}

std::string BalanceReport::IncomeAndThievesSection() const {
    SvgChart income("Mart income collected", "game minute", "collections (run total)");
    SvgChart thieves("Thieves met and caught", "game minute", "thieves (run total)");
    for (const std::string& label : Labels()) {
        std::vector<std::vector<Point>> collected, met, caught;
        for (const SimulationRun* run : RunsOf(label)) {
            // Drawn as running totals: a flat stretch is a time without collections, and a step up
            // is a new one.
            collected.push_back(
                CurveOf(*run, [](const TimelineSample& s) { return s.incomeCollected; }));
            met.push_back(CurveOf(*run, [](const TimelineSample& s) { return s.thievesMet; }));
            caught.push_back(
                CurveOf(*run, [](const TimelineSample& s) { return s.thievesCaught; }));
        }
        DrawSpread(income, label, ColorOf(label), collected);
        DrawSpread(thieves, label + " met", ColorOf(label), met);
        DrawSpread(thieves, label + " caught", ColorOf(label), caught, true);
    }
    return Section("Income and thieves", income.Render() + thieves.Render());
}

std::string BalanceReport::Html() const {
    // The set drops the seeds that several labels share and keeps them sorted, so its ends are the
    // lowest and the highest.
    std::set<std::uint64_t> seeds;
    for (const SimulationRun& run : runs) {
        seeds.insert(run.seed);
    }
    // Whole hours print without decimals, others with two: 2 gives "2" and 2.5 gives "2.50". Seeds
    // 3, 1 and 2 give "3 seeds (1..3)"; the range names only the two ends, whether or not every
    // number between them was run.
    std::string what = Fixed(hours, hours == std::floor(hours) ? 0 : 2) + " game hours, " +
                       std::to_string(seeds.size()) + (seeds.size() == 1 ? " seed" : " seeds") +
                       " (" + std::to_string(*seeds.begin()) +
                       (seeds.size() > 1 ? ".." + std::to_string(*seeds.rbegin()) : "") + ")";
    std::string folders;
    for (const std::string& label : Labels()) {
        // Uses the colour of the charts, so these lines double as a key from colour to content
        // folder. The folder is that of the label's first run.
        folders += "<p class=\"note\"><span style=\"color:" + std::string(ColorOf(label)) +
                   "\">■</span> " + Escaped(label) + ": " +
                   Escaped(RunsOf(label).front()->contentDir.string()) + "</p>\n";
    }
    std::string body = CoinsSection() + ProgressSection() + GapsSection() + CustomersSection() +
                       IncomeAndThievesSection();
    if (Labels().size() > 1) {
        // Put in front, so that with several labels the comparison is the first thing on the page.
        body = DifferencesSection() + body;
    }
    // The charset is declared because the page holds characters beyond ASCII, such as the coloured
    // square and the dash for a missing time. The style goes into the page itself, so it needs no
    // style file beside it.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Corner Mart balance report</title>\n<style>" +
           std::string(STYLE) + "</style>\n</head>\n<body>\n<h1>Corner Mart balance report</h1>\n" +
           "<p class=\"note\">The scripted player on a fresh save: " + what + ".</p>\n" + folders +
           body + "</body>\n</html>\n";
}
