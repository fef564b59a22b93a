"""The report: one self-contained HTML page (plots inlined as PNG) with a
plain summary per variant, the figures with their intervals, and where a
variant differs from the baseline beyond noise."""
import base64
import html
import io

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

from . import stats  # noqa: E402


def _png(fig):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=96, bbox_inches="tight")
    plt.close(fig)
    return "data:image/png;base64," + base64.b64encode(buf.getvalue()).decode("ascii")


def _label(key):
    return "%s / %s" % key


def _hist_plot(title, xlabel, name, edges, counts, keys):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    for key in keys:
        c = counts[(key, name)]
        total = sum(c) or 1
        ax.stairs([v / total for v in c], edges[name], label=_label(key), linewidth=1.6)
    ax.set_title(title)
    ax.set_xlabel(xlabel)
    ax.set_ylabel("share of games")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    return _png(fig)


def _ads_over_time(summary, keys):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    for key in keys:
        per = summary.minutes.get(key, {})
        minutes = sorted(m for m, (_, playing) in per.items() if playing > 0)
        ax.plot([m + 0.5 for m in minutes], [per[m][0] / per[m][1] for m in minutes], marker="o",
                markersize=3, label=_label(key))
    ax.set_title("Interstitials per minute over game time")
    ax.set_xlabel("minute of the session")
    ax.set_ylabel("interstitials per minute played")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    return _png(fig)


def _revenue_plot(summary, keys):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    means = [summary.groups[k]["revenue"].mean for k in keys]
    errs = [min(summary.groups[k]["revenue"].half_width(), abs(m) * 10 + 1) for k, m in zip(keys, means)]
    ax.bar(range(len(keys)), means, yerr=errs, capsize=4, color="#4c72b0")
    ax.set_xticks(range(len(keys)), [_label(k) for k in keys], rotation=20, ha="right", fontsize=8)
    ax.set_title("Simulated revenue per game (95% interval)")
    ax.set_ylabel("USD")
    ax.grid(axis="y", alpha=0.3)
    return _png(fig)


def _fmt(r):
    if r.n == 0:
        return "–"
    hw = r.half_width()
    return "%.3g ± %.2g" % (r.mean, hw) if hw != float("inf") else "%.3g" % r.mean


def comparisons(summary, baseline):
    """(variant, model, metric, diff, half, base mean) for every difference beyond noise."""
    out = []
    for (variant, model), group in sorted(summary.groups.items()):
        base = summary.groups.get((baseline, model))
        if variant == baseline or base is None:
            continue
        for name, label, _ in stats.METRICS:
            diff, half, beyond = stats.differs(group[name], base[name])
            if beyond:
                out.append((variant, model, name, label, diff, half, base[name].mean))
    return out


def plain_summary(summary, variant, baseline, models, flagged):
    parts = []
    for model in models:
        g = summary.groups.get((variant, model))
        if not g:
            continue
        text = ("With the %s model, a game lasts %.1f game minutes and %.0f placements on average, "
                "scores %.0f, completes %.1f quests and earns $%.4f (%.2f interstitials a minute)." % (
                    model, g["session_minutes"].mean, g["placements"].mean, g["score"].mean,
                    g["quests_completed"].mean, g["revenue"].mean, g["interstitials_per_minute"].mean))
        if variant != baseline:
            mine = [f for f in flagged if f[0] == variant and f[1] == model]
            if mine:
                bits = ["%s %s by %.3g (%+.0f%%)" % (f[3], "up" if f[4] > 0 else "down", abs(f[4]),
                                                    100 * f[4] / f[6] if f[6] else 0) for f in mine]
                text += " Against %s, beyond noise: %s." % (baseline, "; ".join(bits))
            else:
                text += " Nothing differs from %s beyond noise." % baseline
        parts.append(text)
    return " ".join(parts)


def write(path, experiment, summary, table_path, figures):
    keys = sorted(summary.groups)
    flagged = comparisons(summary, experiment.baseline)
    edges, counts = stats.histograms(table_path, summary, ["score", "session_minutes"])
    plots = []
    if keys:
        plots = [
            _hist_plot("Score distribution", "score", "score", edges, counts, keys),
            _hist_plot("Session length", "game minutes", "session_minutes", edges, counts, keys),
            _ads_over_time(summary, keys),
            _revenue_plot(summary, keys),
        ]
    e = html.escape
    out = ["<!doctype html><html lang='en'><meta charset='utf-8'><title>%s</title>" % e(experiment.name),
           "<style>body{font:15px/1.45 system-ui,sans-serif;max-width:1000px;margin:2em auto;padding:0 1em;"
           "color:#222}table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:3px 6px;"
           "text-align:right}th{background:#f3f3f3}td:first-child,th:first-child{text-align:left}"
           ".up{background:#dff3df}.down{background:#f8dcdc}img{max-width:100%%}"
           ".variant{border-left:4px solid #4c72b0;padding-left:.8em;margin:1em 0}</style>",
           "<h1>Balance lab: %s</h1>" % e(experiment.name)]
    if experiment.description:
        out.append("<p>%s</p>" % e(experiment.description))
    out.append("<p>%d games (%d variants × %d player models × %d seeds), pace %s, ads %s, %s. "
               "Baseline: <b>%s</b>. Intervals are 95%%; a difference is flagged when its 95%% interval "
               "leaves out zero.</p>" % (
                   experiment.game_count(), len(experiment.variants), len(experiment.models), experiment.seeds,
                   e(experiment.pace), e(experiment.ads),
                   ("%d placements a game" % experiment.placements) if experiment.frames is None
                   else ("%.1f minutes a game" % (experiment.frames / 3600.0)), e(experiment.baseline)))
    out.append("<h2>In short</h2>")
    for variant, values in experiment.variants.items():
        vals = ", ".join("%s = %s" % (k, v) for k, v in values.items()) or "the built-in defaults"
        out.append("<div class='variant'><h3>%s</h3><p><i>%s</i></p><p>%s</p></div>" % (
            e(variant), e(vals), e(plain_summary(summary, variant, experiment.baseline, experiment.models, flagged))))
    out.append("<h2>Plots</h2>")
    out += ["<p><img src='%s'></p>" % p for p in plots]
    out.append("<h2>Figures</h2><table><tr><th>metric</th>%s</tr>" % "".join(
        "<th>%s</th>" % e(_label(k)) for k in keys))
    flags = {(f[0], f[1], f[2]): f[4] for f in flagged}
    for name, label, _ in stats.METRICS:
        cells = []
        for k in keys:
            d = flags.get((k[0], k[1], name))
            cls = "" if d is None else (" class='up'" if d > 0 else " class='down'")
            cells.append("<td%s>%s</td>" % (cls, _fmt(summary.groups[k][name])))
        out.append("<tr><td>%s</td>%s</tr>" % (e(label), "".join(cells)))
    out.append("<tr><td>games</td>%s</tr></table>" % "".join(
        "<td>%d</td>" % summary.groups[k]["score"].n for k in keys))
    out.append("<p>Green: above the baseline beyond noise; red: below.</p>")
    if summary.failures:
        out.append("<h2>Games that failed</h2><table><tr><th>game</th><th>variant</th><th>model</th>"
                   "<th>seed</th><th>status</th><th>command line</th></tr>")
        for f in summary.failures:
            out.append("<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td style='text-align:left'>"
                       "<code>%s</code></td></tr>" % tuple(e(str(f[k])) for k in
                                                          ("game", "variant", "model", "seed", "status", "command")))
        out.append("</table>")
    if figures:
        out.append("<h2>Run</h2><p>%s</p>" % e(figures))
    out.append("</html>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    return flagged
