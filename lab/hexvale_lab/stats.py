"""Figures per variant and player model, read from the table in one pass
(running sums, so a million rows cost no more memory than ten), with 95%
confidence intervals and a comparison of each variant against the baseline."""
import csv
import math

# (column, label, how a game's value is made from its row)
def _per_minute(column):
    def f(row):
        minutes = float(row["session_seconds"]) / 60.0
        return float(row[column]) / minutes if minutes > 0 else 0.0
    return f


def _column(column):
    return lambda row: float(row[column])


METRICS = [
    ("placements", "placements per game", _column("placements")),
    ("session_minutes", "session length (game minutes)", lambda r: float(r["session_seconds"]) / 60.0),
    ("score", "score", _column("score")),
    ("quests_completed", "quests completed", _column("quests_completed")),
    ("tutorial_completed", "tutorial completed (share)", _column("tutorial_completed")),
    ("game_ends", "game ends reached", _column("game_ends")),
    ("more_tiles_claims", "\"more tiles\" claims", _column("more_tiles_claims")),
    ("interstitials_per_minute", "interstitials per minute", _per_minute("interstitials")),
    ("rewarded_per_minute", "rewarded videos per minute", _per_minute("rewarded_videos")),
    ("tile_offers", "tile offers taken", _column("tile_offers")),
    ("undos", "undos used", _column("undos")),
    ("revenue", "simulated revenue per game (USD)", _column("revenue")),
]

# Two-sided 95% quantiles of Student's t by degrees of freedom; above 30 the normal one.
_T95 = [12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228, 2.201, 2.179, 2.160, 2.145,
        2.131, 2.120, 2.110, 2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048,
        2.045, 2.042]


def t95(df):
    if df < 1:
        return float("inf")
    return _T95[int(df) - 1] if df <= 30 else 1.96 + 2.4 / df


class Running:
    """Count, mean and variance without keeping the values (Welford)."""

    __slots__ = ("n", "mean", "m2", "lo", "hi")

    def __init__(self):
        self.n, self.mean, self.m2 = 0, 0.0, 0.0
        self.lo, self.hi = math.inf, -math.inf

    def add(self, x):
        self.n += 1
        d = x - self.mean
        self.mean += d / self.n
        self.m2 += d * (x - self.mean)
        self.lo, self.hi = min(self.lo, x), max(self.hi, x)

    def variance(self):
        return self.m2 / (self.n - 1) if self.n > 1 else 0.0

    def half_width(self):
        """Half the 95% confidence interval of the mean."""
        if self.n < 2:
            return float("inf")
        return t95(self.n - 1) * math.sqrt(self.variance() / self.n)


def differs(a, b):
    """Welch's comparison of two means: (difference, half-width of its 95%
    interval, True when the interval leaves out zero)."""
    if a.n < 2 or b.n < 2:
        return a.mean - b.mean, float("inf"), False
    va, vb = a.variance() / a.n, b.variance() / b.n
    se2 = va + vb
    diff = a.mean - b.mean
    if se2 == 0:
        return diff, 0.0, diff != 0
    df = se2 * se2 / ((va * va / (a.n - 1) if a.n > 1 else 0) + (vb * vb / (b.n - 1) if b.n > 1 else 0))
    half = t95(df) * math.sqrt(se2)
    return diff, half, abs(diff) > half


class Summary:
    """Per (variant, model): a Running per metric, plus failures and the
    interstitials per minute of game time (count and games still playing)."""

    def __init__(self):
        self.groups = {}
        self.failures = []
        self.minutes = {}  # (variant, model) -> {minute: [interstitials, games playing]}

    def add(self, row):
        key = (row["variant"], row["model"])
        if row["status"] != "ok":
            self.failures.append({k: row[k] for k in ("game", "variant", "model", "seed", "status", "command")})
            return
        group = self.groups.setdefault(key, {m[0]: Running() for m in METRICS})
        for name, _, f in METRICS:
            group[name].add(f(row))
        per = self.minutes.setdefault(key, {})
        length = float(row["session_seconds"])
        # Each minute counts the share of it the game was still playing.
        m = 0
        while 60 * m < length:
            per.setdefault(m, [0, 0.0])[1] += min(1.0, (length - 60 * m) / 60.0)
            m += 1
        for t in filter(None, row["interstitial_times"].split(";")):
            per.setdefault(int(float(t) // 60), [0, 0.0])[0] += 1


def summarise(table_path):
    s = Summary()
    with open(table_path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row.get("status") is None or row.get("game") in (None, ""):
                continue
            s.add(row)
    return s


def histograms(table_path, summary, metrics, bins=24):
    """Counts per bin of each metric per group, in a second pass over the
    table; each metric's bins span its range over all groups, so groups share
    an axis."""
    fns = {m[0]: m[2] for m in METRICS}
    edges = {}
    for name in metrics:
        lo = min((g[name].lo for g in summary.groups.values()), default=0.0)
        hi = max((g[name].hi for g in summary.groups.values()), default=1.0)
        if not hi > lo:
            hi = lo + 1.0
        edges[name] = [lo + (hi - lo) * i / bins for i in range(bins + 1)]
    counts = {(key, name): [0] * bins for key in summary.groups for name in metrics}
    with open(table_path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row.get("status") != "ok":
                continue
            key = (row["variant"], row["model"])
            for name in metrics:
                e = edges[name]
                x = fns[name](row)
                i = min(bins - 1, max(0, int((x - e[0]) / (e[-1] - e[0]) * bins)))
                counts[(key, name)][i] += 1
    return edges, counts
