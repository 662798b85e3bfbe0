/*
 * Collects chart data and writes it out as one SVG string. The Add methods and SetLanes only store
 * what they are given; Render does the work, first finding the axis ranges from the stored points,
 * then mapping each value to pixels and appending elements. Later elements cover earlier ones, so
 * the order of the blocks in Render is the stacking order: grid, bands, lines, marks, callouts,
 * legend. Naming lanes replaces the numeric y axis with one row per name.
 */
#include "app/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Margins in pixels between the image edge and the plot, leaving room for title, legend, ticks and
// labels. An 800 by 400 chart without lanes has a plot of 704 by 302: 800 - 72 - 24 and 400 - 52 -
// 46. Lanes use the wider left margin for their names.
constexpr double LEFT = 72;
constexpr double RIGHT = 24;
constexpr double TOP = 52;
constexpr double BOTTOM = 46;
constexpr double LANE_LEFT = 120;
constexpr int TICKS = 6;

// Coordinates are cut to one decimal to keep the output short: 12.34 becomes 12.3.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// 1, 2 or 5 times a power of ten, so about TICKS ticks cover the range.
double TickStep(double span) {
    // The span must be above 0, as the logarithm has no finite value otherwise; XRange and YRange
    // see to that by keeping at least 1 between their ends. For a span of 100, raw is 16.7 and
    // power 10, so 1 is too small and 2 gives a step of 20. For a span of 50, raw is 8.3 and power
    // 1; even 5 is too small, so the step is 10.
    const double raw = span / TICKS;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

// Large values are shortened, so 20000 reads 20k. The whole-number test allows a small error
// because tick values come from repeated addition, which can leave a value slightly off.
std::string TickText(double value) {
    char text[32];
    if (std::fabs(value) >= 10000) {
        std::snprintf(text, sizeof text, "%.0fk", value / 1000.0);
    } else if (std::fabs(value - std::round(value)) < 1e-9) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

}  // namespace

// Goes through the input once and appends to a separate string, so the ampersand of a replacement
// is not itself replaced. Apostrophes stay as they are, since Render puts its attributes in double
// quotes.
std::string SvgChart::Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

SvgChart::SvgChart(std::string title, std::string xLabel, std::string yLabel)
    : title(std::move(title)), xLabel(std::move(xLabel)), yLabel(std::move(yLabel)) {}

// The name is used for the legend alone; an empty one keeps the line out of it.
void SvgChart::AddLine(const std::string& name, const std::string& color, std::vector<Point> points,
                       bool dashed) {
    lines.push_back(Line{name, color, std::move(points), dashed});
}

// Both edges should run in the same x direction, as Render walks the high edge forwards and the
// low edge backwards to close the shape.
void SvgChart::AddBand(const std::string& color, std::vector<Point> low, std::vector<Point> high) {
    bands.push_back(Band{color, std::move(low), std::move(high)});
}

// Titles belong to points by index. The list may be shorter than the points, in which case the
// remaining marks get no title.
void SvgChart::AddMarks(const std::string& name, const std::string& color, Mark mark,
                        std::vector<Point> points, std::vector<std::string> titles) {
    marks.push_back(Marks{name, color, mark, std::move(points), std::move(titles)});
}

// Callouts are left out of Span, so they do not widen the axes; one placed outside the range of
// the other data is drawn outside the plot.
void SvgChart::AddCallout(Point at, const std::string& text) {
    callouts.push_back(Callout{at, text});
}

// Replaces any earlier names. With lanes set, a point's y is a lane index: 0 is the first name, 1
// the second.
void SvgChart::SetLanes(std::vector<std::string> names) {
    lanes = std::move(names);
}

// The least and greatest value along one axis of everything drawn; min > max when nothing is.
SvgChart::Range SvgChart::Span(double Point::*axis) const {
    // Starts inverted, so the first point sets both ends; if there are no points it stays
    // inverted, which XRange and YRange test for.
    Range range{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    auto include = [&range, axis](const std::vector<Point>& points) {
        for (const Point& point : points) {
            range.min = std::min(range.min, point.*axis);
            range.max = std::max(range.max, point.*axis);
        }
    };
    for (const Line& line : lines) {
        include(line.points);
    }
    for (const Band& band : bands) {
        include(band.low);
        include(band.high);
    }
    for (const Marks& set : marks) {
        include(set.points);
    }
    return range;
}

// From 0 (or below it) to the greatest value, never empty.
SvgChart::Range SvgChart::XRange() const {
    Range range = Span(&Point::x);
    if (range.min > range.max) {
        return Range{0, 1};
    }
    range.min = std::min(range.min, 0.0);
    // Keeps at least 1 between the ends, so px does not divide by zero when the points share one
    // x: a single point at 0 gives 0 to 1.
    range.max = std::max(range.max, range.min + 1);
    return range;
}

SvgChart::Range SvgChart::YRange() const {
    // Half a lane is left at both ends so the rows sit centred. Three lanes give 2.5 to -0.5,
    // which puts lane 0 a sixth of the way down the plot and lane 2 five sixths. The data's own y
    // values play no part in this range.
    if (!lanes.empty()) {
        // Reversed, so the first lane is the top one.
        return Range{static_cast<double>(lanes.size()) - 0.5, -0.5};
    }
    Range range = Span(&Point::y);
    if (range.min > range.max) {
        return Range{0, 1};
    }
    range.min = std::min(range.min, 0.0);
    // Has to come before the headroom is added, as that is a share of the range: 0 to 100 becomes
    // 0 to 108.
    range.max = std::max(range.max, range.min + 1);
    // Room above the highest point for the callouts' text.
    range.max += (range.max - range.min) * 0.08;
    return range;
}

// Changes no stored data, so it can be called again, also with another size. The size must be
// larger than the margins together, or the plot's width or height is not positive.
std::string SvgChart::Render(int width, int height) const {
    const double left = lanes.empty() ? LEFT : LANE_LEFT;
    const double plotWidth = width - left - RIGHT;
    const double plotHeight = height - TOP - BOTTOM;
    const Range xs = XRange();
    const Range ys = YRange();
    // Maps linearly from the range to the plot: with a left edge of 72, a width of 704 and a range
    // of 0 to 10, x = 5 lands at 424.
    auto px = [&](double x) { return left + (x - xs.min) / (xs.max - xs.min) * plotWidth; };
    // SVG's y grows downwards, so the height is taken off the bottom edge. With lanes the range is
    // reversed, but both differences are then negative and the fraction still lies between 0 and
    // 1.
    auto py = [&](double y) {
        return TOP + plotHeight - (y - ys.min) / (ys.max - ys.min) * plotHeight;
    };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
                      "\" role=\"img\" aria-label=\"" + Escaped(title) + "\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg +=
        "<text x=\"" + Number(left) + "\" y=\"22\" class=\"title\">" + Escaped(title) + "</text>\n";

    // Grid and ticks.
    const double xStep = TickStep(xs.max - xs.min);
    // Starts at the first multiple of the step inside the range: a minimum of -3 with a step of 2
    // starts at -2. The small allowance at the end keeps the last tick when repeated addition has
    // pushed it just past the maximum.
    for (double x = std::ceil(xs.min / xStep) * xStep; x <= xs.max + 1e-9; x += xStep) {
        svg += "<line x1=\"" + Number(px(x)) + "\" y1=\"" + Number(TOP) + "\" x2=\"" +
               Number(px(x)) + "\" y2=\"" + Number(TOP + plotHeight) + "\" class=\"grid\"/>\n";
        svg += "<text x=\"" + Number(px(x)) + "\" y=\"" + Number(TOP + plotHeight + 16) +
               "\" class=\"tick\" text-anchor=\"middle\">" + TickText(x) + "</text>\n";
    }
    // Numeric y ticks are for charts without lanes only. The lanes' reversed range has a negative
    // span, which TickStep cannot take.
    if (lanes.empty()) {
        const double yStep = TickStep(ys.max - ys.min);
        for (double y = std::ceil(ys.min / yStep) * yStep; y <= ys.max + 1e-9; y += yStep) {
            svg += "<line x1=\"" + Number(left) + "\" y1=\"" + Number(py(y)) + "\" x2=\"" +
                   Number(left + plotWidth) + "\" y2=\"" + Number(py(y)) + "\" class=\"grid\"/>\n";
            svg += "<text x=\"" + Number(left - 6) + "\" y=\"" + Number(py(y) + 4) +
                   "\" class=\"tick\" text-anchor=\"end\">" + TickText(y) + "</text>\n";
        }
    }
    // The lane's index is its y value, so a row line runs through the points that carry that
    // index.
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        const double y = py(static_cast<double>(lane));
        svg += "<line x1=\"" + Number(left) + "\" y1=\"" + Number(y) + "\" x2=\"" +
               Number(left + plotWidth) + "\" y2=\"" + Number(y) + "\" class=\"lane\"/>\n";
        svg += "<text x=\"" + Number(left - 8) + "\" y=\"" + Number(y + 4) +
               "\" class=\"tick\" text-anchor=\"end\">" + Escaped(lanes[lane]) + "</text>\n";
    }
    // Frame, grid and text carry class names but no colours of their own, so their look depends on
    // the style rules where the SVG is shown.
    svg += "<rect x=\"" + Number(left) + "\" y=\"" + Number(TOP) + "\" width=\"" +
           Number(plotWidth) + "\" height=\"" + Number(plotHeight) + "\" class=\"frame\"/>\n";
    svg += "<text x=\"" + Number(left + plotWidth / 2) + "\" y=\"" + Number(height - 8) +
           "\" class=\"axis\" text-anchor=\"middle\">" + Escaped(xLabel) + "</text>\n";
    if (!yLabel.empty()) {
        svg += "<text transform=\"translate(14 " + Number(TOP + plotHeight / 2) +
               ") rotate(-90)\" class=\"axis\" text-anchor=\"middle\">" + Escaped(yLabel) +
               "</text>\n";
    }

    // The outline follows the high edge out and the low edge back, so the polygon encloses the
    // area between them without crossing itself.
    for (const Band& band : bands) {
        std::string points;
        for (const Point& point : band.high) {
            points += Number(px(point.x)) + "," + Number(py(point.y)) + " ";
        }
        for (auto it = band.low.rbegin(); it != band.low.rend(); ++it) {
            points += Number(px(it->x)) + "," + Number(py(it->y)) + " ";
        }
        svg += "<polygon points=\"" + points + "\" fill=\"" + band.color +
               "\" fill-opacity=\"0.18\" stroke=\"none\"/>\n";
    }
    // Points are joined in the order they were given, without sorting by x.
    for (const Line& line : lines) {
        std::string points;
        for (const Point& point : line.points) {
            points += Number(px(point.x)) + "," + Number(py(point.y)) + " ";
        }
        svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + line.color +
               "\" stroke-width=\"2\"" + (line.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
    }
    for (const Marks& set : marks) {
        for (std::size_t i = 0; i < set.points.size(); ++i) {
            const double x = px(set.points[i].x);
            const double y = py(set.points[i].y);
            // Holds an opening tag that is still unfinished: the shared code below adds the fill,
            // ends the tag, puts the title inside and closes the element. A new mark therefore
            // needs a case here and the matching closing tag below.
            std::string shape;
            switch (set.mark) {
                case Mark::Dot:
                    shape = "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"4\"";
                    break;
                // The shared code adds a fill to this shape as well, so its opacity is set to 0 to
                // keep the middle clear. As the fill is not "none", pointing inside the ring still
                // brings up its title.
                case Mark::Ring:
                    shape = "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) +
                            "\" r=\"5\" fill-opacity=\"0\" stroke-width=\"2\" stroke=\"" +
                            set.color + "\"";
                    break;
                case Mark::Square:
                    shape = "<rect x=\"" + Number(x - 4) + "\" y=\"" + Number(y - 4) +
                            "\" width=\"8\" height=\"8\"";
                    break;
                case Mark::Diamond:
                    shape = "<polygon points=\"" + Number(x) + "," + Number(y - 6) + " " +
                            Number(x + 5) + "," + Number(y) + " " + Number(x) + "," +
                            Number(y + 6) + " " + Number(x - 5) + "," + Number(y) + "\"";
                    break;
                case Mark::Triangle:
                    shape = "<polygon points=\"" + Number(x) + "," + Number(y - 7) + " " +
                            Number(x + 6) + "," + Number(y + 5) + " " + Number(x - 6) + "," +
                            Number(y + 5) + "\"";
                    break;
            }
            svg += shape + " fill=\"" + set.color + "\">";
            if (i < set.titles.size()) {
                svg += "<title>" + Escaped(set.titles[i]) + "</title>";
            }
            svg += set.mark == Mark::Dot || set.mark == Mark::Ring ? "</circle>\n"
                   : set.mark == Mark::Square                      ? "</rect>\n"
                                                                   : "</polygon>\n";
        }
    }
    for (const Callout& callout : callouts) {
        const double x = px(callout.at.x);
        const double y = py(callout.at.y);
        svg += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) +
               "\" r=\"8\" fill=\"none\" stroke=\"#d62728\" stroke-width=\"2.5\"/>\n";
        // Past 60 percent of the plot's width the text goes to the left of the circle and ends
        // there, so it does not run off the right edge. With a left edge of 72 and a width of 704
        // the switch comes at 494.4.
        const bool rightHalf = x > left + plotWidth * 0.6;
        svg += "<text x=\"" + Number(rightHalf ? x - 12 : x + 12) + "\" y=\"" + Number(y - 6) +
               "\" class=\"callout\" text-anchor=\"" + (rightHalf ? "end" : "start") + "\">" +
               Escaped(callout.text) + "</text>\n";
    }

    // The legend, right-aligned over the plot: a stroke of each line, a swatch of each mark.
    struct Entry {
        std::string name;
        std::string color;
        bool line = false;
        bool dashed = false;
    };
    std::vector<Entry> entries;
    for (const Line& line : lines) {
        if (!line.name.empty()) {
            entries.push_back({line.name, line.color, true, line.dashed});
        }
    }
    for (const Marks& set : marks) {
        if (!set.name.empty()) {
            // Leaves line and dashed at their false defaults, which makes the entry a swatch. The
            // swatch is a square whatever the mark's shape.
            entries.push_back({set.name, set.color});
        }
    }
    double legendX = left + plotWidth;
    // Placed from right to left, so the entries must be walked backwards to read in the order they
    // were added, lines before marks.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // The text's width is estimated, not measured: 6.6 pixels for each byte of the name, plus
        // 34 for the symbol and the gaps. A four-letter name takes 60.4 pixels.
        legendX -= 6.6 * static_cast<double>(it->name.size()) + 34;
        if (it->line) {
            svg += "<line x1=\"" + Number(legendX) + "\" y1=\"" + Number(TOP - 11) + "\" x2=\"" +
                   Number(legendX + 20) + "\" y2=\"" + Number(TOP - 11) + "\" stroke=\"" +
                   it->color + "\" stroke-width=\"2.5\"" +
                   (it->dashed ? " stroke-dasharray=\"5 3\"" : "") + "/>\n";
        } else {
            svg += "<rect x=\"" + Number(legendX + 4) + "\" y=\"" + Number(TOP - 17) +
                   "\" width=\"12\" height=\"12\" fill=\"" + it->color + "\"/>\n";
        }
        svg += "<text x=\"" + Number(legendX + 24) + "\" y=\"" + Number(TOP - 7) +
               "\" class=\"legend\">" + Escaped(it->name) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
