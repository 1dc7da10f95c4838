/*
 * Turns a list of LevelRecords into a balancing report in two forms, a JSON tree and a
 * self-contained HTML page. Both forms start from the same pass over the levels, which yields the
 * run's totals, mean and median, then go through the levels again for the detail. Each chart works
 * out its largest value, fixes the axis from it, opens the SVG and then draws shapes through one
 * shared frame, so that order has to be kept. A single table of coin sources ties the JSON keys,
 * the stacked bars and the table's sums together. Nothing is kept between calls: everything is
 * built as strings or JSON values and returned.
 */
#include "game/report/ReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Orvane::Report {

namespace {

// The charts' size in the page's pixels, and the room kept for their axes.
constexpr double WIDTH = 960, HEIGHT = 260;
// These leave a plot area of 888 by 200: 960 - 56 - 16 across and 260 - 26 - 34 down. The top
// margin holds the unit caption at y 14; the bottom one holds the level numbers at y 242 and the
// word "level" at y 256, so shrinking either runs text into the bars.
constexpr double LEFT = 56, RIGHT = 16, TOP = 26, BOTTOM = 34;

// The page's colours (the game's own: good blue and green, bad red, coins gold).
constexpr const char* INK = "#1E2233";
constexpr const char* GRID = "#E3E6EF";
constexpr const char* BLUE = "#3D8BFF";
constexpr const char* GREEN = "#3CCB5A";
constexpr const char* GOLD = "#FFC83D";
constexpr const char* ORANGE = "#FF9A3D";
constexpr const char* RED = "#F2545B";
constexpr const char* VIOLET = "#8E6CEF";
// One colour per upgrade line in the balance chart, in table order.
constexpr const char* PRICE_COLOURS[] = {RED, ORANGE, GREEN, VIOLET, "#35C6E8", "#B5D63A", "#888888"};

// `format` must hold exactly one conversion for a double, such as "%.1f". The result is cut at 63
// characters, since snprintf keeps the last byte of the buffer for the terminator.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
// Whole values lose their decimals and the others keep two, so 15 gives "15" and 100.4 gives
// "100.40". The small tolerance lets a coordinate that is whole but for rounding error print as
// whole.
std::string Number(double value) {
  return std::fabs(value - std::round(value)) < 1e-6 ? Format("%.0f", value) : Format("%.2f", value);
}

// Seconds and means to the hundredth: what a reader compares, without a float's noise.
double Hundredths(double value) { return std::round(value * 100.0) / 100.0; }

// Works in one pass over the input, so the "&" of an entity it has just written is not escaped
// again. Bytes of multi-byte UTF-8 characters never equal these ASCII ones and pass through
// unchanged. Text that is already HTML must not come here, or its entities would show literally.
std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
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

// A round number at or above `value` for the top of an axis, whose quarters (the grid lines)
// read as round numbers too.
double NiceTop(double value) {
  // Zero or less has no logarithm to work from, so the axis gets a top of 1, which also keeps
  // Frame::Y from dividing by zero.
  if (value <= 0.0) return 1.0;
  // The power of ten at or below the value: 130 gives 100, and the steps then try 100 and settle
  // on 200, with grid lines at 50, 100 and 150. A value of 61 gives 10 and ends at 80.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (const double step : {1.0, 2.0, 4.0, 6.0, 8.0, 10.0})
    if (step * power >= value) return step * power;
  // Reached only if rounding in the logarithm leaves the power too small for the last step to
  // cover the value.
  return 10.0 * power;
}

// One chart's frame: its horizontal grid with the values along the left, and the level numbers
// along the bottom (every one when they fit, else every fifth).
struct Frame {
  // The value at the upper edge of the plot. It must be above zero, as Y divides by it, and set
  // before Begin, which prints the grid from it.
  double top = 1.0;
  // Must equal the size of the list handed to Begin, which indexes that list up to this count.
  size_t count = 0;
  // The centre of a level's slot, hence the half. With 10 levels a slot is 88.8 wide and level
  // index 0 sits at 56 + 44.4 = 100.4. It divides by the count, so it must not be called for an
  // empty list.
  double X(double i) const { return LEFT + (WIDTH - LEFT - RIGHT) * (i + 0.5) / static_cast<double>(count); }
  double Slot() const { return (WIDTH - LEFT - RIGHT) / static_cast<double>(std::max<size_t>(count, 1)); }
  // SVG's y grows downwards, so the ratio is turned over: 0 lands at 226, half the top at 126 and
  // the top itself at 26. Clamping keeps a value outside the axis on the edge of the plot instead
  // of over the captions.
  double Y(double value) const { return TOP + (HEIGHT - TOP - BOTTOM) * (1.0 - std::clamp(value / top, 0.0, 1.0)); }

  // Opens the svg element and leaves it open; the chart that calls it adds its shapes and then the
  // closing tag. What is added later paints over the grid drawn here.
  std::string Begin(const std::vector<LevelRecord>& levels, const char* unit) const {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(WIDTH) + " " +
                      Number(HEIGHT) + "\" width=\"" + Number(WIDTH) + "\" height=\"" + Number(HEIGHT) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">";
    // Five lines for four equal steps, both ends included. This is why the chart tops are chosen
    // to divide well by four.
    for (int i = 0; i <= 4; ++i) {
      const double value = top * i / 4.0, y = Y(value);
      svg += "<line x1=\"" + Number(LEFT) + "\" x2=\"" + Number(WIDTH - RIGHT) + "\" y1=\"" + Number(y) + "\" y2=\"" +
             Number(y) + "\" stroke=\"" + GRID + "\"/>";
      svg += "<text x=\"" + Number(LEFT - 6) + "\" y=\"" + Number(y + 4) + "\" text-anchor=\"end\" fill=\"" + INK +
             "\">" + Number(value) + "</text>";
    }
    svg += "<text x=\"6\" y=\"" + Number(TOP - 12) + "\" fill=\"" + INK + "\" font-size=\"11\">" + unit + "</text>";
    // Past 30 levels only indexes 0, 5, 10 and so on are labelled, plus the last one whatever its
    // index: 33 levels label index 30 and then 32. The text is the record's own m_Level, so a
    // level tried again shows its number once for each labelled try.
    const size_t every = count <= 30 ? 1 : 5;
    for (size_t i = 0; i < count; ++i)
      if (i % every == 0 || i + 1 == count)
        svg += "<text x=\"" + Number(X(static_cast<double>(i))) + "\" y=\"" + Number(HEIGHT - BOTTOM + 16) +
               "\" text-anchor=\"middle\" fill=\"" + INK + "\">" + std::to_string(levels[i].m_Level) + "</text>";
    svg += "<text x=\"" + Number((LEFT + WIDTH - RIGHT) / 2) + "\" y=\"" + Number(HEIGHT - 4) +
           "\" text-anchor=\"middle\" fill=\"" + INK + "\" font-size=\"11\">level</text>";
    return svg;
  }
  // Draws from value `from` up to value `to`, both on the axis scale, so stacked pieces pass the
  // running total as `from`. The title child is what a browser shows as a tooltip.
  std::string Bar(double i, double from, double to, const char* colour, const std::string& title) const {
    // Takes 70% of the slot to leave a gap between neighbours, but at least one pixel so bars stay
    // visible when there are very many levels.
    const double width = std::max(Slot() * 0.7, 1.0);
    // A rect is placed by its upper edge, which is the larger value `to`. The height is held at
    // zero or more because a negative one is invalid in SVG.
    return "<rect x=\"" + Number(X(i) - width / 2) + "\" y=\"" + Number(Y(to)) + "\" width=\"" + Number(width) +
           "\" height=\"" + Number(std::max(Y(from) - Y(to), 0.0)) + "\" fill=\"" + colour + "\"><title>" +
           Escape(title) + "</title></rect>";
  }
  // A dashed line across the whole plot with its label at the right end, just above it. The
  // label's white stroke is painted before its fill, giving the letters an outline that stands out
  // over a bar.
  std::string Guide(double value, const char* colour, const std::string& label) const {
    const double y = Y(value);
    return "<line x1=\"" + Number(LEFT) + "\" x2=\"" + Number(WIDTH - RIGHT) + "\" y1=\"" + Number(y) + "\" y2=\"" +
           Number(y) + "\" stroke=\"" + colour + "\" stroke-dasharray=\"6 4\"/><text x=\"" + Number(WIDTH - RIGHT - 4) +
           "\" y=\"" + Number(y - 4) + "\" text-anchor=\"end\" fill=\"" + colour +
           "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\">" + Escape(label) + "</text>";
  }
};

// Labels are escaped here, so callers pass plain text; colours go into the style as they are and
// must be valid CSS colours.
std::string Legend(const std::vector<std::pair<const char*, std::string>>& items) {
  std::string html = "<p class=\"legend\">";
  for (const auto& [colour, label] : items)
    html += "<span><i style=\"background:" + std::string(colour) + "\"></i>" + Escape(label) + "</span>";
  return html + "</p>";
}

std::string TimeChart(const std::vector<LevelRecord>& levels) {
  Frame frame;
  frame.count = levels.size();
  // Starting at 60 keeps both guide lines inside the axis even when every level was short, since Y
  // would otherwise clamp them to the upper edge. Short runs get grid lines at 15, 30, 45 and 60;
  // a longest level of 75 s raises the top to 80.
  double most = 60.0;
  for (const LevelRecord& level : levels) most = std::max(most, level.m_PlaySeconds);
  frame.top = NiceTop(most);
  std::string svg = frame.Begin(levels, "seconds");
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelRecord& level = levels[i];
    svg += frame.Bar(static_cast<double>(i), 0.0, level.m_PlaySeconds, level.m_Completed ? BLUE : RED,
                     "level " + std::to_string(level.m_Level) + ": " + Format("%.1f s", level.m_PlaySeconds));
  }
  // Over the bars, so a bar that reaches a line leaves its label readable.
  svg += frame.Guide(35.0, GREEN, "35 s");
  svg += frame.Guide(55.0, GREEN, "55 s");
  return svg + "</svg>" + Legend({{BLUE, "completed"}, {RED, "failed"}, {GREEN, "35 to 55 s"}});
}

// Where a level's coins came from, in the order the charts stack them and the table adds them.
struct CoinSource {
  // A pointer to the member, read as level.*source.coins, so one loop can go through all the
  // sources of a record.
  int64_t LevelRecord::*coins;
  const char* key;
  const char* colour;
  const char* name;
};
// A source added here reaches the JSON, the chart, its legend and the table's sum without further
// code. The table's heading spells the order out as fixed text, so it has to be changed along with
// these rows.
constexpr CoinSource COIN_SOURCES[] = {{&LevelRecord::m_CoinsPickedUp, "track", GOLD, "coins on the track"},
                                       {&LevelRecord::m_CoinsFromTokens, "tokens", ORANGE, "money tokens"},
                                       {&LevelRecord::m_CoinsLevelReward, "reward", BLUE, "the level's reward"},
                                       {&LevelRecord::m_CoinsFromEnding, "ending", GREEN, "ending multiplier"},
                                       {&LevelRecord::m_CoinsOther, "other", VIOLET, "other"}};

std::string CoinChart(const std::vector<LevelRecord>& levels) {
  Frame frame;
  frame.count = levels.size();
  // Keeps a readable axis when hardly any coins were earned; the tallest whole stack, not the
  // largest single source, then decides the top.
  double most = 10.0;
  for (const LevelRecord& level : levels) {
    double sum = 0.0;
    // Adds up the sources instead of using m_Banked, so a failed level that banked 0 still gets a
    // stack of whatever its source fields hold.
    for (const CoinSource& source : COIN_SOURCES) sum += static_cast<double>(level.*source.coins);
    most = std::max(most, sum);
  }
  frame.top = NiceTop(most);
  std::string svg = frame.Begin(levels, "coins");
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelRecord& level = levels[i];
    const std::string name = "level " + std::to_string(level.m_Level) + ": ";
    // The running height of the stack. With 20, 4 and 6 coins the pieces span 0 to 20, 20 to 24
    // and 24 to 30.
    double at = 0.0;
    for (const CoinSource& source : COIN_SOURCES) {
      const int64_t coins = level.*source.coins;
      // An empty source draws no rect, which would only add a tooltip to a bar of no height.
      if (coins <= 0) continue;
      svg += frame.Bar(static_cast<double>(i), at, at + static_cast<double>(coins), source.colour,
                       name + std::to_string(coins) + " " + source.name);
      at += static_cast<double>(coins);
    }
  }
  std::vector<std::pair<const char*, std::string>> legend;
  for (const CoinSource& source : COIN_SOURCES) legend.emplace_back(source.colour, source.name);
  return svg + "</svg>" + Legend(legend);
}

std::string EndingChart(const std::vector<LevelRecord>& levels) {
  Frame frame;
  frame.count = levels.size();
  // At least 10, so the axis covers all the plates of the legend even when none was reached. The
  // rounding up to a multiple of four below relies on integer division: 10 gives 13 / 4 = 3 and a
  // top of 12, 13 gives 16.
  int most = 10;
  for (const LevelRecord& level : levels) most = std::max(most, level.m_Multiplier);
  // Four grid steps of whole plates: X3, X6, X9 and X12 over the ten plates.
  frame.top = (most + 3) / 4 * 4.0;
  std::string svg = frame.Begin(levels, "multiplier");
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelRecord& level = levels[i];
    // The record's multiplier is 1 by default, so it counts only when a ground was reached;
    // otherwise the bar has no height and its title reads X0.
    const double reached = level.m_EndingGround >= 0 ? level.m_Multiplier : 0.0;
    svg += frame.Bar(static_cast<double>(i), 0.0, reached, level.m_Completed ? GREEN : RED,
                     "level " + std::to_string(level.m_Level) + ": X" + Number(reached));
  }
  return svg + "</svg>" + Legend({{GREEN, "the plate reached (X1 .. X10)"}, {RED, "failed"}});
}

std::string BalanceChart(const std::vector<LevelRecord>& levels) {
  Frame frame;
  frame.count = levels.size();
  double most = 10.0;
  // Upgrade ids in the order they first turn up over the levels. That order picks each line's
  // colour, so an upgrade keeps one colour across the chart and its legend.
  std::vector<std::string> ids;
  for (const LevelRecord& level : levels) {
    most = std::max<double>(most, static_cast<double>(level.m_Balance));
    for (const LevelRecord::Price& price : level.m_NextPrices) {
      // A cost of -1 means there is no next step, so it stays out of the scale; the id is still
      // collected and gets its legend entry.
      if (price.m_Cost >= 0) most = std::max<double>(most, static_cast<double>(price.m_Cost));
      if (std::find(ids.begin(), ids.end(), price.m_Id) == ids.end()) ids.push_back(price.m_Id);
    }
  }
  frame.top = NiceTop(most);
  std::string svg = frame.Begin(levels, "coins");
  std::vector<std::pair<const char*, std::string>> legend{{GOLD, "saved coins after the level"}};
  for (size_t k = 0; k < ids.size(); ++k) {
    // Ids beyond the palette share its last colour, so an eighth upgrade is drawn in the same grey
    // as the seventh.
    const char* colour = PRICE_COLOURS[std::min(k, std::size(PRICE_COLOURS) - 1)];
    std::string points;
    // Levels with no price for this id add no point, and the polyline joins the points on either
    // side straight across the gap. Once an upgrade has reached its last step its line simply
    // ends.
    for (size_t i = 0; i < levels.size(); ++i)
      for (const LevelRecord::Price& price : levels[i].m_NextPrices)
        if (price.m_Id == ids[k] && price.m_Cost >= 0)
          points +=
              Number(frame.X(static_cast<double>(i))) + "," + Number(frame.Y(static_cast<double>(price.m_Cost))) + " ";
    if (!points.empty())
      svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
             "\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\" points=\"" + points + "\"/>";
    legend.emplace_back(colour, "next " + ids[k] + " price");
  }
  // The saved coins come after the price lines so that the thicker gold line lies on top where
  // they cross.
  std::string points;
  for (size_t i = 0; i < levels.size(); ++i)
    points +=
        Number(frame.X(static_cast<double>(i))) + "," + Number(frame.Y(static_cast<double>(levels[i].m_Balance))) + " ";
  svg +=
      "<polyline fill=\"none\" stroke=\"" + std::string(GOLD) + "\" stroke-width=\"3.5\" points=\"" + points + "\"/>";
  // A dot for each level on top of the line: it carries the tooltip, and it still marks the
  // balance when there is one level and the line has no length.
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelRecord& level = levels[i];
    svg += "<circle cx=\"" + Number(frame.X(static_cast<double>(i))) + "\" cy=\"" +
           Number(frame.Y(static_cast<double>(level.m_Balance))) + "\" r=\"3.5\" fill=\"" + INK + "\"><title>level " +
           std::to_string(level.m_Level) + ": " + std::to_string(level.m_Balance) + " saved</title></circle>";
  }
  return svg + "</svg>" + Legend(legend);
}

std::string Gates(const LevelRecord& level) {
  std::string text;
  for (const LevelRecord::GateTaken& gate : level.m_Gates) {
    if (!text.empty()) text += ", ";
    // Only the plus sign is added by hand, as a negative value prints its own minus: 2 reads
    // "+2.0" and -1.5 reads "-1.5".
    text += std::string(gate.m_Stat) + " " + (gate.m_Value >= 0.0f ? "+" : "") + Format("%.1f", gate.m_Value);
  }
  return text.empty() ? "none" : text;
}

// Gives plain text, escaped by the table, and an empty string when nothing was bought, which
// leaves the cell blank.
std::string Purchases(const LevelRecord& level) {
  std::string text;
  for (const LevelRecord::Purchase& purchase : level.m_Purchases) {
    if (!text.empty()) text += ", ";
    text += purchase.m_Id + " " + std::to_string(purchase.m_Step) + " (" + std::to_string(purchase.m_Cost) + ")";
  }
  return text;
}

// "20 + 4 + 6 + 90 + 0": the level's coins by source.
std::string Sources(const LevelRecord& level) {
  std::string text;
  for (const CoinSource& source : COIN_SOURCES)
    text += (text.empty() ? "" : " + ") + std::to_string(level.*source.coins);
  return text;
}

// The cells of each row must follow the order of the heading written out here. Free text such as
// the scene, gates and purchases is escaped, while numbers and fixed words go in directly. A
// missing finish reads "not reached" and a missing ending ground "-", so default values are not
// taken for results.
std::string Table(const std::vector<LevelRecord>& levels) {
  std::string html =
      "<table><tr><th>level</th><th>scene</th><th>result</th><th>play</th><th>coins: track + tokens + reward + "
      "ending + other = banked</th><th>bought before it (step, price)</th><th>shot data at the finish (damage, fire "
      "rate, "
      "range)</th><th>gates taken</th><th>knock-backs</th><th>ending</th><th>saved</th></tr>";
  for (const LevelRecord& level : levels) {
    html += "<tr><td>" + std::to_string(level.m_Level) +
            (level.m_Attempt > 1 ? " (try " + std::to_string(level.m_Attempt) + ")" : "") + "</td><td>" +
            Escape(level.m_Scene) + "</td><td class=\"" + (level.m_Completed ? "good" : "bad") + "\">" +
            (level.m_Completed ? "completed" : "failed") + "</td><td>" + Format("%.1f s", level.m_PlaySeconds) +
            "</td><td>" + Sources(level) + " = <b>" + std::to_string(level.m_Banked) + "</b></td><td>" +
            Escape(Purchases(level)) + "</td><td>" +
            (level.m_ReachedFinish ? Format("%.2f", level.m_Damage) + ", " + Format("%.2f", level.m_FireRate) + ", " +
                                         Format("%.1f", level.m_Range)
                                   : std::string("not reached")) +
            "</td><td class=\"gates\">" + Escape(Gates(level)) + "</td><td>" + std::to_string(level.m_KnockBacks) +
            "</td><td>" + (level.m_EndingGround >= 0 ? "X" + std::to_string(level.m_Multiplier) : std::string("-")) +
            "</td><td>" + std::to_string(level.m_Balance) + "</td></tr>";
  }
  return html + "</table>";
}

// Repeats some of the chart colours as literals: the text, border and .bad colours match INK, GRID
// and RED, so a change to those constants has to be made here too. The class names are the ones
// the HTML builders here write out.
constexpr const char* STYLE =
    "body{font-family:sans-serif;color:#1E2233;background:#F4F6FB;margin:24px auto;max-width:1000px}"
    "h1{font-size:28px;margin:0 0 4px}h2{font-size:18px;margin:28px 0 6px}"
    ".meta{color:#59607A;margin:0 0 16px}"
    ".cards{display:flex;flex-wrap:wrap;gap:12px}"
    ".card{background:#fff;border-radius:16px;padding:12px 16px;box-shadow:0 2px 6px "
    "rgba(30,34,51,.12);min-width:140px}"
    ".card b{display:block;font-size:26px}.card span{color:#59607A;font-size:13px}"
    "svg{background:#fff;border-radius:16px;box-shadow:0 2px 6px rgba(30,34,51,.12)}"
    ".legend span{margin-right:16px;font-size:13px}.legend i{display:inline-block;width:12px;height:12px;"
    "border-radius:3px;margin-right:5px;vertical-align:-1px}"
    "table{border-collapse:collapse;background:#fff;font-size:12px;width:100%}"
    "th,td{border-bottom:1px solid #E3E6EF;padding:4px 6px;text-align:left;vertical-align:top}"
    "th{background:#1E2233;color:#fff;font-weight:600}.good{color:#23A047}.bad{color:#F2545B}"
    ".gates{max-width:260px}";

std::string Card(const std::string& value, const std::string& label) {
  return "<div class=\"card\"><b>" + Escape(value) + "</b><span>" + Escape(label) + "</span></div>";
}

}  // namespace

// One pass gathers the sums, and the mean and median are finished after it. Each record counts as
// a level, so a second try at the same level adds to the counts and to the times.
ReportPage::Summary ReportPage::Summarize(const std::vector<LevelRecord>& levels) {
  Summary s;
  s.levels = static_cast<int>(levels.size());
  std::vector<double> times;
  int multiplied = 0;
  for (const LevelRecord& level : levels) {
    (level.m_Completed ? s.completed : s.failed) += 1;
    s.playSeconds += level.m_PlaySeconds;
    // Failed levels go into the median as well, unlike the multiplier, which takes completed ones
    // only.
    times.push_back(level.m_PlaySeconds);
    s.coinsBanked += level.m_Banked;
    s.coinsSpent += level.Spent();
    s.upgradesBought += static_cast<int>(level.m_Purchases.size());
    if (level.m_Completed) {
      // Holds a plain sum until the loop is over; the division below turns it into the mean and is
      // skipped when no level was completed, leaving 0.
      s.meanMultiplier += level.m_Multiplier;
      ++multiplied;
    }
  }
  if (multiplied > 0) s.meanMultiplier /= multiplied;
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    // Needs the sorted times. An odd count takes the middle one; an even count takes the mean of
    // the middle two, so 30, 40, 50 and 90 give 45.
    s.medianPlaySeconds = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
  }
  return s;
}

// The run's info and its summary share one object, so an info key should not reuse a summary name
// such as "levels" or "failed". The child values of each level are built first and then moved into
// its entry, after which they must not be used.
Engine::JsonOut ReportPage::Json(const Info& info, const std::vector<LevelRecord>& levels) {
  const Summary s = Summarize(levels);
  Engine::JsonOut run = Engine::JsonOut::Object();
  for (const auto& [key, value] : info) run.Set(key, value);
  run.Set("levels", s.levels)
      .Set("completed", s.completed)
      .Set("failed", s.failed)
      .Set("playSeconds", Hundredths(s.playSeconds))
      .Set("medianPlaySeconds", Hundredths(s.medianPlaySeconds))
      .Set("coinsBanked", s.coinsBanked)
      .Set("coinsSpent", s.coinsSpent)
      .Set("upgradesBought", s.upgradesBought)
      .Set("meanMultiplier", Hundredths(s.meanMultiplier));
  Engine::JsonOut list = Engine::JsonOut::Array();
  for (const LevelRecord& level : levels) {
    Engine::JsonOut coins = Engine::JsonOut::Object();
    for (const CoinSource& source : COIN_SOURCES) coins.Set(source.key, level.*source.coins);
    coins.Set("banked", level.m_Banked);
    Engine::JsonOut purchases = Engine::JsonOut::Array();
    for (const LevelRecord::Purchase& purchase : level.m_Purchases)
      purchases.Push(
          Engine::JsonOut::Object().Set("id", purchase.m_Id).Set("step", purchase.m_Step).Set("cost", purchase.m_Cost));
    Engine::JsonOut finish = Engine::JsonOut::Object();
    // The three figures are written even when the finish was not reached; "reached" is what tells
    // those apart from measured values.
    finish.Set("reached", level.m_ReachedFinish)
        .Set("damage", Engine::JsonOut::Float(level.m_Damage))
        .Set("fireRate", Engine::JsonOut::Float(level.m_FireRate))
        .Set("range", Engine::JsonOut::Float(level.m_Range));
    Engine::JsonOut gates = Engine::JsonOut::Array();
    for (const LevelRecord::GateTaken& gate : level.m_Gates)
      gates.Push(Engine::JsonOut::Object().Set("stat", gate.m_Stat).Set("value", Engine::JsonOut::Float(gate.m_Value)));
    // Keyed by upgrade id. An upgrade with no next step keeps its key but gets a default-made
    // value in place of the -1 used inside the record, so a reader cannot mistake it for a price.
    Engine::JsonOut prices = Engine::JsonOut::Object();
    for (const LevelRecord::Price& price : level.m_NextPrices)
      prices.Set(price.m_Id, price.m_Cost >= 0 ? Engine::JsonOut(price.m_Cost) : Engine::JsonOut());
    Engine::JsonOut entry = Engine::JsonOut::Object();
    entry.Set("level", level.m_Level)
        .Set("scene", level.m_Scene)
        .Set("attempt", level.m_Attempt)
        .Set("result", level.m_Completed ? "completed" : "failed")
        .Set("playSeconds", Hundredths(level.m_PlaySeconds))
        .Set("coins", std::move(coins))
        .Set("spent", level.Spent())
        .Set("purchases", std::move(purchases))
        .Set("finish", std::move(finish))
        .Set("gates", std::move(gates))
        .Set("knockBacks", level.m_KnockBacks)
        .Set("endingGround", level.m_EndingGround)
        .Set("multiplier", level.m_Multiplier)
        .Set("balance", level.m_Balance)
        .Set("nextPrices", std::move(prices));
    list.Push(std::move(entry));
  }
  return Engine::JsonOut::Object().Set("run", std::move(run)).Set("levels", std::move(list));
}

// Joins the head, the summary cards, the four charts and the table into one string. The cards come
// before the check for an empty list, so a run without levels still shows its info and zero
// totals.
std::string ReportPage::Html(const Info& info, const std::vector<LevelRecord>& levels) {
  const Summary s = Summarize(levels);
  std::string meta;
  // Escapes each key and value as it is added, because the finished line already holds the
  // separator entity and goes into the page unescaped.
  for (const auto& [key, value] : info) meta += (meta.empty() ? "" : " &middot; ") + Escape(key) + " " + Escape(value);
  std::string html =
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Orvane balancing report</title><style>";
  html += STYLE;
  html += "</style></head><body><h1>Orvane balancing report</h1><p class=\"meta\">" + meta + "</p>";
  html += "<div class=\"cards\">" + Card(std::to_string(s.levels), "levels played") +
          Card(std::to_string(s.completed) + " / " + std::to_string(s.failed), "completed / failed") +
          Card(Format("%.1f s", s.medianPlaySeconds), "median level") +
          Card(Format("%.1f min", s.playSeconds / 60.0), "play in all") +
          Card(std::to_string(s.coinsBanked), "coins banked") + Card(std::to_string(s.coinsSpent), "coins spent") +
          Card(std::to_string(s.upgradesBought), "upgrades bought") +
          Card("X" + Format("%.1f", s.meanMultiplier), "mean ending ground") + "</div>";
  // Has to come before the charts: with no levels Frame::X would divide by zero and the
  // coordinates would not be numbers.
  if (levels.empty()) return html + "<p>No level was played.</p></body></html>";
  html += "<h2>Time per level</h2>" + TimeChart(levels);
  html += "<h2>Coins per level, by source</h2>" + CoinChart(levels);
  html += "<h2>Ending ground reached</h2>" + EndingChart(levels);
  html += "<h2>Saved coins against the next upgrade prices</h2>" + BalanceChart(levels);
  html += "<h2>Every level</h2>" + Table(levels);
  return html + "</body></html>\n";
}

}  // namespace Orvane::Report
