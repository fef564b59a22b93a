"""The balance lab end to end: a small experiment on the real game binary
(LAB_BINARY), its table checked against the analytics logs it came from,
the same experiment on a Dask cluster, a resumed run, failing games and bad
experiment files."""
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from hexvale_lab import experiment as experiment_mod  # noqa: E402
from hexvale_lab import runner  # noqa: E402

BINARY = os.environ.get("LAB_BINARY") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "bin", "hexvale")

SMALL = {
    "name": "small", "seeds": 4, "placements": 30, "models": ["player", "weak"], "pace": "fast",
    "ads": "nofill", "skip_tutorial": True, "time_limit_seconds": 120, "baseline": "short",
    # Without videos the game ends when the queue runs out: a longer start queue plays longer.
    "variants": {"short": {"v0_standard_start_tile_count": 6}, "long": {"v0_standard_start_tile_count": 14}},
}

# Columns that depend on where and how fast a game ran, not on the game.
MACHINE_COLUMNS = {"cpu_seconds", "command"}


def write_experiment(folder, data):
    path = os.path.join(folder, "experiment.json")
    with open(path, "w") as f:
        json.dump(data, f)
    return path


def read_table(path):
    with open(path, newline="") as f:
        return sorted(csv.DictReader(f), key=lambda r: int(r["game"]))


def game_facts(analytics_path):
    """What the analytics log says of one game, read without the lab's code."""
    facts = {"placements": 0, "quests_completed": 0, "interstitials": 0, "revenue": 0.0}
    with open(analytics_path) as f:
        for line in f:
            event = json.loads(line)
            name = event.get("name")
            if name == "score_spawned_transaction":
                facts["placements"] += 1
            elif name == "quest_completed":
                facts["quests_completed"] += 1
            elif name == "inter_ad_impression":
                facts["interstitials"] += 1
            elif event["type"] == "ad_revenue" and name == "ad_impression":
                facts["revenue"] += event["params"]["value"]
    return facts


class LabTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="lab-test-")
        cls.exp_path = write_experiment(cls.tmp, SMALL)
        cls.exp = experiment_mod.load(cls.exp_path, BINARY)
        cls.local_out = os.path.join(cls.tmp, "local")
        cls.figures = runner.run(cls.exp, cls.local_out, workers=4, keep_games=True, stream=io.StringIO())
        cls.table = read_table(os.path.join(cls.local_out, "results.csv"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_every_game_is_one_row_that_matches_its_analytics_log(self):
        self.assertEqual([int(r["game"]) for r in self.table], list(range(16)))
        for row in self.table:
            self.assertEqual(row["status"], "ok", row["command"])
            log = os.path.join(self.local_out, "games", row["variant"], row["model"], row["seed"], "analytics.jsonl")
            facts = game_facts(log)
            self.assertEqual(int(row["placements"]), facts["placements"], log)
            self.assertEqual(int(row["quests_completed"]), facts["quests_completed"], log)
            self.assertEqual(int(row["interstitials"]), facts["interstitials"], log)
            self.assertAlmostEqual(float(row["revenue"]), facts["revenue"], places=6)
            self.assertIn("--seed %s " % row["seed"], row["command"])
            self.assertIn("--bot-model %s " % row["model"], row["command"])

    def test_a_longer_start_queue_gives_more_placements(self):
        for model in SMALL["models"]:
            mean = {v: sum(int(r["placements"]) for r in self.table if r["variant"] == v and r["model"] == model) / 4
                    for v in SMALL["variants"]}
            self.assertGreater(mean["long"], mean["short"], model)
        # Games of one seed and model are played again byte for byte.
        again = os.path.join(self.tmp, "again")
        runner.run(self.exp, again, workers=2, stream=io.StringIO())
        strip = lambda t: [{k: v for k, v in r.items() if k not in MACHINE_COLUMNS} for r in t]
        self.assertEqual(strip(read_table(os.path.join(again, "results.csv"))), strip(self.table))

    def test_a_dask_cluster_gives_the_same_table(self):
        from distributed import Client, LocalCluster

        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None) as cluster:
            out = os.path.join(self.tmp, "cluster")
            runner.run(self.exp, out, cluster=cluster.scheduler_address, stream=io.StringIO())
        strip = lambda t: [{k: v for k, v in r.items() if k not in MACHINE_COLUMNS} for r in t]
        self.assertEqual(strip(read_table(os.path.join(out, "results.csv"))), strip(self.table))

    def test_a_stopped_run_goes_on_where_it_stopped(self):
        out = os.path.join(self.tmp, "resumed")
        os.makedirs(out)
        with open(os.path.join(self.local_out, "results.csv")) as f:
            lines = f.readlines()
        with open(os.path.join(out, "results.csv"), "w") as f:
            f.writelines(lines[:6])
            f.write(lines[6][:20])  # a row cut by the stop
        figures = runner.run(self.exp, out, workers=2, stream=io.StringIO())
        self.assertEqual(figures["skipped"], 5)
        self.assertEqual(figures["games"], 11)
        self.assertEqual(sorted(int(r["game"]) for r in read_table(os.path.join(out, "results.csv"))),
                         list(range(16)))

    def test_a_game_that_crashes_or_hangs_is_reported_and_the_rest_go_on(self):
        fake = os.path.join(self.tmp, "fake-game")
        with open(fake, "w") as f:
            f.write('#!/bin/sh\ncase " $* " in\n'
                    '  *" --seed 2 "*) exit 3;;\n'
                    '  *" --seed 3 "*) sleep 30;;\n'
                    'esac\nexec "%s" "$@"\n' % os.path.abspath(BINARY))
        os.chmod(fake, 0o755)
        data = dict(SMALL, models=["player"], variants={"short": SMALL["variants"]["short"]}, time_limit_seconds=5)
        exp = experiment_mod.load(write_experiment(os.path.join(self.tmp), data), fake)
        figures = runner.run(exp, os.path.join(self.tmp, "failing"), workers=4, stream=io.StringIO())
        self.assertEqual(figures["games"], 4)
        status = {f["seed"]: f["status"] for f in figures["failures"]}
        self.assertEqual(status, {2: "crash (exit 3)", 3: "timeout"})
        for f in figures["failures"]:
            self.assertIn("--seed %d " % f["seed"], f["command"])


class BadExperimentTest(unittest.TestCase):
    CASES = [
        ({"variants": {"a": {"v0_no_such_key": 1}}}, "variant 'a': unknown remote key 'v0_no_such_key'"),
        ({"variants": {"a": {"v0_standard_start_tile_count": "50"}}}, "must be a number"),
        ({"variants": {"a": {"v0_standard_start_tile_count": 12.5}}}, "must be a whole number"),
        ({"variants": {"a": {"v0_standard_start_tile_count": -1}}}, "outside its range 0 .. 20000"),
        ({"variants": {"a": {"mt_enable_banner_ad": 1}}}, "must be true or false"),
        ({"models": ["expert"]}, "unknown player model 'expert'"),
        ({"pace": "sleepy"}, "unknown pace 'sleepy'"),
        ({"variants": {"../x": {}}}, "a variant's name is letters"),
        ({"baseline": "zzz"}, "baseline 'zzz' is not one of the variants"),
        ({"colour": 1}, "unknown entry 'colour'"),
    ]

    def test_the_catalogue_names_every_remote_value_the_game_holds(self):
        # Every setting of the game's one table of remote values, read from its header.
        header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "monetization",
                              "RemoteSettings.h")
        import re
        with open(header) as f:
            names = re.findall(r"static constexpr Remote\w+(?:<[\w:]+>)? (\w+)\{", f.read())
        self.assertGreater(len(names), 20)
        with open(os.path.join(os.path.dirname(header), "..", "app", "Catalogue.cpp")) as f:
            listed = set(re.findall(r"Entry\(RemoteSettings::(\w+)\)", f.read()))
        self.assertEqual(set(names) - listed, set())

    def test_each_bad_entry_is_named_before_any_game_runs(self):
        catalogue = experiment_mod.read_catalogue(BINARY)
        for change, message in self.CASES:
            with self.subTest(change=change):
                data = dict({"placements": 5, "variants": {"a": {}}}, **change)
                with self.assertRaises(experiment_mod.ExperimentError) as e:
                    experiment_mod.Experiment(data, catalogue, BINARY)
                self.assertIn(message, str(e.exception))

    def test_an_unreachable_cluster_is_a_clear_message(self):
        with self.assertRaises(runner.ClusterError) as e:
            runner.connect("tcp://127.0.0.1:9", timeout=2)
        self.assertIn("cannot reach the Dask scheduler at tcp://127.0.0.1:9", str(e.exception))


if __name__ == "__main__":
    unittest.main()
