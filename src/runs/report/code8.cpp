#include "runs/report/code8.h"

#include <algorithm>
#include <cmath>

#include "platform/checked.h"
#include "platform/number_text.h"
#include "platform/rtf.h"

namespace vel::report {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A number rounded to an int; 0 for a value outside the 32-bit range, so a
// damaged protocol ends the row loops instead of failing.
int RoundedOrZero(double v) {
  if (!(std::fabs(v) < 2147483647.0)) return 0;
  return RoundHalfEven(v);
}

double NumberToken(std::string_view line, std::size_t start) {
  return StrToFloatComma(ProtocolToken(line, start));
}

// The value written after a coefficient's label ("B0 =") in a coefficient
// line: the token from the blank after the equals sign to the next blank.
// Whether the label is there; the value stays as it was when not.
void ReadCoefficient(std::string_view line, std::string_view label, double& value) {
  const std::size_t at = line.find(label);
  if (at == std::string_view::npos) return;
  value = NumberToken(line, at + label.size() + 1);
}

constexpr std::size_t kWagonTokensFrom = 7;
constexpr std::size_t kRetarderTokensFrom = 6;

}  // namespace

std::string_view ProtocolToken(std::string_view line, std::size_t start) {
  std::size_t i = start > 0 ? start - 1 : 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::size_t end = i;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return i < line.size() ? line.substr(i, end - i) : std::string_view();
}

std::vector<std::string_view> ProtocolTokens(std::string_view line, std::size_t start) {
  std::vector<std::string_view> tokens;
  for (std::string_view t = ProtocolToken(line, start); !t.empty();
       t = ProtocolToken(line, static_cast<std::size_t>(t.data() + t.size() - line.data()) + 1))
    tokens.push_back(t);
  return tokens;
}

int ProtocolLineNumber(std::string_view line) { return RoundedOrZero(StrToFloatComma(line.substr(0, 6))); }

std::vector<VyslAchse> ReadVyslAchsen(const std::vector<std::string>& lines) {
  std::vector<VyslAchse> achsen;
  double sum = 0.0;
  for (std::size_t i = kFirstWagonLine; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (ProtocolLineNumber(line) <= 0) break;
    // Tokens: 1 the axle count, 2 to 8 the seven distance columns, 10 the
    // wheel diameter, 11 the axle load.
    const std::vector<std::string_view> tokens = ProtocolTokens(line, kWagonTokensFrom);
    auto token = [&tokens](int t) {
      return t >= 1 && t <= static_cast<int>(tokens.size())
                 ? StrToFloatComma(tokens[static_cast<std::size_t>(t - 1)])
                 : 0.0;
    };
    const int naw = RoundedOrZero(token(1));
    const double mdw = token(10), g = token(11);
    for (int k = 1; k <= naw && static_cast<int>(achsen.size()) < kMaxVyslAchsen; ++k) {
      sum += token(1 + k);
      achsen.push_back({sum, mdw, g, 0.0});
    }
    // The closing seventh column leads on to the next wagon's first axle.
    if (naw <= 6) sum += token(8);
  }
  return achsen;
}

std::vector<VyslBremse> ReadVyslBremsen(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  const int last = static_cast<int>(lines.size()) - 1;
  int count = 0;
  if (lines[static_cast<std::size_t>(last)].find("B0 =") != std::string::npos)
    count = last > 0 ? ProtocolLineNumber(lines[static_cast<std::size_t>(last - 1)]) : 0;
  else
    count = ProtocolLineNumber(lines[static_cast<std::size_t>(last)]);
  // Every retarder takes at least one line.
  count = std::clamp(count, 0, std::min(kMaxVyslBremsen, last + 1));
  std::vector<VyslBremse> bremsen(static_cast<std::size_t>(count));
  int pos = last;
  for (int s = count; s > 0 && pos >= 0; --s, --pos) {
    VyslBremse& b = bremsen[static_cast<std::size_t>(s - 1)];
    std::string_view line = lines[static_cast<std::size_t>(pos)];
    if (line.size() >= 2 && line[0] == ' ' && line[1] == '\t') {
      // The coefficient line of a type-8 retarder, below its row.
      ReadCoefficient(line, "B0 =", b.B0);
      ReadCoefficient(line, "B1 =", b.B1);
      ReadCoefficient(line, "B2 =", b.B2);
      ReadCoefficient(line, "C0 =", b.C0);
      ReadCoefficient(line, "C1 =", b.C1);
      if (--pos < 0) break;
      line = lines[static_cast<std::size_t>(pos)];
    }
    const int r = ProtocolLineNumber(line);
    if (r > 0) {
      // Tokens: 1 the type name, 2 the code, 3 the mass-step count, 4 Xu,
      // 5 Xo, 6 Vaus.
      std::vector<std::string_view> tokens = ProtocolTokens(line, kRetarderTokensFrom);
      tokens.resize(std::max<std::size_t>(tokens.size(), 6));
      b.Name = std::string(tokens[0]);
      b.Kod = RoundedOrZero(StrToFloatComma(tokens[1]));
      b.Xu = StrToFloatComma(tokens[3]);
      b.Xo = StrToFloatComma(tokens[4]);
      b.Vaus = StrToFloatComma(tokens[5]);
    }
    if (r <= 1) break;
  }
  return bremsen;
}

double Vschalt(const VyslBremse& b, const VyslAchse& a) {
  if (b.Name.empty() || b.Name[0] != '8') return b.Vaus;
  const double d = a.Mdw != 0.0 ? 920.0 - a.Mdw : 0.0;
  const double p = (b.B0 + b.B1 * a.G + b.B2 * a.G * a.G) / 4.25;
  const double k = (d * (b.C0 + b.C1 * d) + 100.0) / 100.0;
  return b.Vaus * p * k;
}

// ---- the view ----------------------------------------------------------------------

void Code8State::CtiVysl(const StoredExperiment& e, bool code8Only) {
  VyslAchsen = ReadVyslAchsen(RtfReader(e.Protocol(kResWagGr)).PlainLines());
  VyslBremsen = ReadVyslBremsen(RtfReader(e.Protocol(kResBrems)).PlainLines());
  Code8Liste.clear();
  for (int r = 1; r <= static_cast<int>(VyslBremsen.size()); ++r)
    if (VyslBremsen[static_cast<std::size_t>(r - 1)].Kod == 8 || !code8Only) Code8Liste.push_back(r);
  std::vector<TVyslDat> steps;
  steps.reserve(e.tracing.size());
  for (const TracingRow& t : e.tracing) steps.push_back({t.Schritt, t.DistanzSpitze, t.Geschwind});
  VyslDatListe = std::move(steps);
}

int Code8State::UpDownMax(bool code8Only) const {
  return static_cast<int>(code8Only ? Code8Liste.size() : VyslBremsen.size());
}

std::string Code8State::EditText(bool code8Only, int position) const {
  if (!code8Only) return std::to_string(position);
  if (position < 1 || position > static_cast<int>(Code8Liste.size())) return {};
  return std::to_string(Code8Liste[static_cast<std::size_t>(position - 1)]);
}

const VyslBremse& Code8State::Shown() const {
  static const VyslBremse kNone;
  if (Code8Bremse < 1 || Code8Bremse > static_cast<int>(VyslBremsen.size())) return kNone;
  return VyslBremsen[static_cast<std::size_t>(Code8Bremse - 1)];
}

bool Code8State::IsInside(const VyslAchse& a, double x) const {
  const VyslBremse& b = Shown();
  if (VyslAchsen.empty() || x - VyslAchsen.back().Abstand > b.Xo) return false;
  const double at = x - a.Abstand;
  return b.Xu <= at && at <= b.Xo;
}

int Code8State::Inside(double x) const {
  return static_cast<int>(std::count_if(VyslAchsen.begin(), VyslAchsen.end(),
                                        [&](const VyslAchse& a) { return IsInside(a, x); }));
}

int Code8State::Active(double x, double speed, double q) const {
  return static_cast<int>(std::count_if(VyslAchsen.begin(), VyslAchsen.end(), [&](const VyslAchse& a) {
    return IsInside(a, x) && speed > a.Vschalt + q;
  }));
}

Code8Display Code8State::Show(bool shown, bool code8Only, double q) {
  Code8Display d;
  if (!shown) return d;
  d.shown = true;
  const int max = UpDownMax(code8Only);
  d.upDownMax = max;
  if (Code8Auswahl > max) Code8Auswahl = max;
  if (Code8Auswahl < 1 && max >= 1) Code8Auswahl = 1;
  if (Code8Auswahl < 1) return d;
  Code8Bremse = code8Only ? Code8Liste[static_cast<std::size_t>(Code8Auswahl - 1)] : Code8Auswahl;
  d.bremse = Code8Bremse;
  d.edit = std::to_string(Code8Bremse);
  const VyslBremse& b = Shown();
  for (VyslAchse& a : VyslAchsen) a.Vschalt = Vschalt(b, a);

  const std::vector<TVyslDat> none;
  const std::vector<TVyslDat>& steps = VyslDatListe ? *VyslDatListe : none;
  if (steps.empty()) return d;
  // From the step at which the first axle reaches the lower end to the one
  // at which the last axle leaves the upper end.
  const double first = VyslAchsen.empty() ? 0.0 : VyslAchsen.front().Abstand;
  const double last = VyslAchsen.empty() ? 0.0 : VyslAchsen.back().Abstand;
  const double xStart = b.Xu + first, xEnd = b.Xo + last;
  const std::size_t lastIndex = steps.size() - 1;
  std::size_t i = 0;
  while (i < lastIndex && xStart > steps[i].DistSpitze) ++i;
  Code8ErsteZeile = static_cast<int>(i);
  const std::size_t from = i;
  while (i < lastIndex && xEnd > steps[i].DistSpitze) ++i;
  for (std::size_t k = from; k <= i; ++k) {
    const TVyslDat& s = steps[k];
    Code8StepRow row;
    row.cells[0] = "  " + std::to_string(s.Schritt);
    row.cells[1] = "  " + FloatToStrF(s.DistSpitze, 15, 2);
    row.cells[2] = "      " + FloatToStrF(s.Geschwind, 15, 5);
    // A step that shows as the one before it is not listed again.
    if (!d.steps.empty() && d.steps.back().cells[1] == row.cells[1] &&
        d.steps.back().cells[2] == row.cells[2])
      continue;
    row.cells[3] = std::string(10, ' ') + std::to_string(Inside(s.DistSpitze));
    row.cells[4] = std::string(8, ' ') + std::to_string(Active(s.DistSpitze, s.Geschwind, q));
    d.steps.push_back(std::move(row));
  }
  d.axles = AxlesAt(d.steps, 0);
  d.name = b.Name;
  return d;
}

std::vector<Code8AxleRow> Code8State::AxlesAt(const std::vector<Code8StepRow>& rows, int row) const {
  std::vector<Code8AxleRow> axles;
  if (!VyslDatListe || VyslDatListe->empty() || row < 0 || row >= static_cast<int>(rows.size())) return axles;
  const std::vector<TVyslDat>& steps = *VyslDatListe;
  const double x = StrToFloatComma(rows[static_cast<std::size_t>(row)].cells[1]);
  // The first step from the row's own whose distance is not below the shown
  // (rounded) one; the last step when none is.
  const std::size_t lastIndex = steps.size() - 1;
  std::size_t i = std::min(static_cast<std::size_t>(row + std::max(Code8ErsteZeile, 0)), lastIndex);
  while (i < lastIndex && x > steps[i].DistSpitze) ++i;
  const double d = steps[i].DistSpitze;
  for (std::size_t a = 0; a < VyslAchsen.size(); ++a) {
    if (!IsInside(VyslAchsen[a], d)) continue;
    axles.push_back({{"  " + std::to_string(a + 1), FloatToStrF(VyslAchsen[a].Vschalt, 15, 5)}});
  }
  return axles;
}

}  // namespace vel::report
