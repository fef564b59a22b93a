"""hexvale-lab: try remote values on many simulated games.

  hexvale-lab run EXPERIMENT.json [--out DIR] [--jobs N | --cluster ADDRESS]
                 [--binary PATH] [--keep-games]
  hexvale-lab report EXPERIMENT.json --out DIR     (the report again, from the table)
"""
import argparse
import os
import resource
import sys

from . import experiment as experiment_mod
from . import report, runner, stats

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main(argv=None):
    p = argparse.ArgumentParser(prog="hexvale-lab", description="Runs simulated games under remote values.")
    sub = p.add_subparsers(dest="command", required=True)
    for name in ("run", "report"):
        s = sub.add_parser(name)
        s.add_argument("experiment")
        s.add_argument("--out", help="folder for the table and report (default: lab-out/<experiment name>)")
        s.add_argument("--binary", default=os.path.join(REPO, "build", "bin", "hexvale"),
                       help="the game binary (default: the release build)")
        if name == "run":
            g = s.add_mutually_exclusive_group()
            g.add_argument("--jobs", type=int, help="games at once on this machine (default: all cores)")
            g.add_argument("--cluster", metavar="ADDRESS",
                           help="run on the Dask scheduler at ADDRESS (local:N: N worker processes here)")
            s.add_argument("--keep-games", action="store_true", help="keep every game's data folder under OUT/games")
    args = p.parse_args(argv)

    try:
        exp = experiment_mod.load(args.experiment, os.path.abspath(args.binary))
    except experiment_mod.ExperimentError as e:
        print("hexvale-lab: %s: %s" % (args.experiment, e), file=sys.stderr)
        return 2
    out = args.out or os.path.join("lab-out", exp.name)
    table = os.path.join(out, "results.csv")

    figures = None
    if args.command == "run":
        if args.jobs is not None and args.jobs < 1:
            print("hexvale-lab: --jobs needs 1 or more", file=sys.stderr)
            return 2
        try:
            figures = runner.run(exp, out, workers=args.jobs, cluster=args.cluster, keep_games=args.keep_games)
        except runner.ClusterError as e:
            print("hexvale-lab: %s" % e, file=sys.stderr)
            return 2
        except KeyboardInterrupt:
            print("\nhexvale-lab: stopped; run the same command again to go on where it stopped", file=sys.stderr)
            return 130
    elif not os.path.exists(table):
        print("hexvale-lab: no table at %s: run the experiment first" % table, file=sys.stderr)
        return 2

    summary = stats.summarise(table)
    run_line = None
    if figures:
        cores = figures["cpu_seconds"]
        wall = figures["wall_seconds"]
        per_core = figures["placements"] / cores if cores > 0 else 0.0
        per_wall = figures["placements"] / wall if wall > 0 else 0.0
        run_line = ("%d games played (%d already in the table), %d placements in %.1f s: %.0f placements per "
                    "second, %.0f per core-second (%.1f cores busy); lab peak memory %.1f MiB; %d failed" % (
                        figures["games"], figures["skipped"], figures["placements"], wall, per_wall, per_core,
                        cores / wall if wall > 0 else 0.0,
                        resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0, len(figures["failures"])))
    page = os.path.join(out, "report.html")
    flagged = report.write(page, exp, summary, table, run_line)
    if run_line:
        print(run_line)
    print("table: %s" % table)
    print("report: %s" % page)
    for f in flagged:
        print("  %s / %s: %s %+.3g against %s (± %.2g)" % (f[0], f[1], f[3], f[4], exp.baseline, f[5]))
    return 1 if summary.failures else 0


if __name__ == "__main__":
    sys.exit(main())
