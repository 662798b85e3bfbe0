#pragma once

#include <string>
#include <vector>

// A chart drawn as SVG text for the balance report: axes with round ticks, lines, shaded
// bands (the spread of several runs), point marks with labels, and a legend. Everything is
// text of the report itself, so the page needs nothing from outside.
class SvgChart {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };
    enum class Mark { Dot, Square, Diamond, Triangle, Ring };

    SvgChart(std::string title, std::string xLabel, std::string yLabel);

    void AddLine(const std::string& name, const std::string& color, std::vector<Point> points,
                 bool dashed = false);
    // The area between `low` and `high` (the same xs) in `color`, faint; drawn under the lines.
    void AddBand(const std::string& color, std::vector<Point> low, std::vector<Point> high);
    void AddMarks(const std::string& name, const std::string& color, Mark mark,
                  std::vector<Point> points, std::vector<std::string> titles = {});
    // A mark that stands out with its text beside it (the longest gap, say).
    void AddCallout(Point at, const std::string& text);
    // Rows of a lane chart: y = 0, 1, ... are named instead of numbered.
    void SetLanes(std::vector<std::string> names);

    std::string Render(int width = 860, int height = 320) const;

    // Text made safe to stand in XML and HTML, attribute values too.
    static std::string Escaped(const std::string& text);

private:
    struct Line {
        std::string name;
        std::string color;
        std::vector<Point> points;
        bool dashed = false;
    };
    struct Band {
        std::string color;
        std::vector<Point> low;
        std::vector<Point> high;
    };
    struct Marks {
        std::string name;
        std::string color;
        Mark mark = Mark::Dot;
        std::vector<Point> points;
        std::vector<std::string> titles;
    };
    struct Callout {
        Point at;
        std::string text;
    };
    struct Range {
        double min = 0;
        double max = 1;
    };
    Range Span(double Point::*axis) const;
    Range XRange() const;
    Range YRange() const;

    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Line> lines;
    std::vector<Band> bands;
    std::vector<Marks> marks;
    std::vector<Callout> callouts;
    std::vector<std::string> lanes;
};
