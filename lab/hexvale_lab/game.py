"""One game: run the game binary headless in a data folder of its own and read
what it wrote (summary line, analytics log) into one row.

This module is sent to cluster workers by value, so it imports only the
standard library and defines everything a worker needs.
"""
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

# The columns of a row, in table order. Counts are per game; times are game seconds.
COLUMNS = [
    "game", "variant", "model", "seed", "status",
    "placements", "session_seconds", "score", "queue_left",
    "quests_completed", "tutorial_started", "tutorial_completed",
    "game_ends", "more_tiles_claims", "interstitials", "rewarded_videos",
    "tile_offers", "undos", "revenue", "interstitial_times",
    "cpu_seconds", "command",
]

FRAME_SECONDS = 1.0 / 60.0  # a headless frame advances this much game time
UNDO_EVENTS = ("undo_placement",)


def command_line(job, data_dir):
    """The game's command line for a job (a dict made by the experiment)."""
    cmd = [job["binary"], "--headless", "--seed", str(job["seed"]), "--data-dir", data_dir,
           "--remote-config", os.path.join(data_dir, "remote_config.json"),
           "--bot", str(job["placements"]), "--bot-model", job["model"], "--ads", job["ads"]]
    if job["pace"] != "player":  # the bot's own default
        cmd += ["--bot-pace", job["pace"]]
    if job.get("frames"):
        cmd += ["--frames", str(job["frames"])]
    if job.get("skip_tutorial"):
        cmd.append("--skip-tutorial")
    return cmd


def parse_summary(stdout_text):
    """The last line the game prints: `frames=.. placed=.. queue=.. score=..`."""
    for line in reversed(stdout_text.strip().splitlines()):
        fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
        if "frames" in fields and "score" in fields:
            return {k: int(v) for k, v in fields.items() if v.lstrip("-").isdigit()}
    return None


def read_analytics(path):
    """Counts from the analytics log, one JSON object a line; a cut last line is skipped."""
    counts = {
        "placements": 0, "quests_completed": 0, "tutorial_started": 0, "tutorial_completed": 0,
        "more_tiles_claims": 0, "game_end_refusals": 0, "interstitials": 0, "rewarded_videos": 0,
        "tile_offers": 0, "undos": 0, "revenue": 0.0,
    }
    inter_times = []
    if not os.path.exists(path):
        return counts, inter_times
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            try:
                e = json.loads(line)
            except ValueError:
                continue
            kind, name = e.get("type"), e.get("name")
            if kind == "event":
                if name == "score_spawned_transaction":
                    counts["placements"] += 1
                elif name == "quest_completed":
                    counts["quests_completed"] += 1
                elif name == "tutorial_started":
                    counts["tutorial_started"] = 1
                elif name == "tutorial_completed":
                    counts["tutorial_completed"] = 1
                elif name == "rw_game_end_tiles_claimed":
                    counts["more_tiles_claims"] += 1
                elif name == "game_end_tiles_failed_or_skipped":
                    counts["game_end_refusals"] += 1
                elif name == "inter_ad_impression":
                    counts["interstitials"] += 1
                    inter_times.append(float(e.get("time", 0.0)))
                elif name == "rw_tile_offer_claimed":
                    counts["tile_offers"] += 1
                elif name in UNDO_EVENTS:
                    counts["undos"] += 1
            elif kind == "ad_revenue" and name == "ad_impression":
                params = e.get("params") or {}
                counts["revenue"] += float(params.get("value", 0.0))
                if params.get("ad_format") == "Rewarded Video":
                    counts["rewarded_videos"] += 1
    return counts, inter_times


def _run(cmd, out_path, time_limit):
    """Runs cmd with stdout into out_path; returns (exit status, cpu seconds, timed out)."""
    with open(out_path, "wb") as out:
        proc = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                start_new_session=True)
    timed_out = threading.Event()

    def kill():
        timed_out.set()
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    timer = threading.Timer(time_limit, kill)
    timer.start()
    try:
        _, status, usage = os.wait4(proc.pid, 0)
    finally:
        timer.cancel()
    proc.returncode = os.waitstatus_to_exitcode(status)
    return proc.returncode, usage.ru_utime + usage.ru_stime, timed_out.is_set()


def run_game(job):
    """Plays one game and returns its row (a dict of COLUMNS).

    job: binary, seed, model, pace, ads, placements, frames, skip_tutorial,
    values (remote values), variant, game (its index), time_limit, keep_dir
    (a folder to keep the game's files in, or None for a temporary one)."""
    keep_dir = job.get("keep_dir")
    if keep_dir:
        if os.path.isdir(keep_dir):
            shutil.rmtree(keep_dir)  # a game cut short by a stop starts again from nothing
        os.makedirs(keep_dir)
        data_dir = keep_dir
    else:
        # In memory where the machine has it: the game syncs its save to disk
        # after every move, which would otherwise bound the games a core plays.
        shm = "/dev/shm" if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK) else None
        data_dir = tempfile.mkdtemp(prefix="hexvale-lab-", dir=shm)
    status = "not run"
    try:
        with open(os.path.join(data_dir, "remote_config.json"), "w", encoding="utf-8") as f:
            json.dump(job["values"], f)
        cmd = command_line(job, data_dir)
        code, cpu, timed_out = _run(cmd, os.path.join(data_dir, "stdout.txt"), job["time_limit"])
        with open(os.path.join(data_dir, "stdout.txt"), encoding="utf-8", errors="replace") as f:
            summary = parse_summary(f.read())
        counts, inter_times = read_analytics(os.path.join(data_dir, "analytics.jsonl"))
        if timed_out:
            status = "timeout"
        elif code != 0:
            status = "crash (exit %d)" % code
        elif summary is None:
            status = "no summary"
        else:
            status = "ok"
        summary = summary or {}
        queue_left = summary.get("queue", -1)
        # A game end is each time the queue ran out: every answer to the
        # game-end advertisement, plus a game left with an empty queue.
        game_ends = counts["more_tiles_claims"] + counts["game_end_refusals"]
        if status == "ok" and queue_left == 0 and counts["game_end_refusals"] == 0:
            game_ends += 1
        row = {
            "game": job["game"], "variant": job["variant"], "model": job["model"], "seed": job["seed"],
            "status": status,
            "placements": counts["placements"],
            "session_seconds": round(summary.get("frames", 0) * FRAME_SECONDS, 3),
            "score": summary.get("score", 0),
            "queue_left": queue_left,
            "quests_completed": counts["quests_completed"],
            "tutorial_started": counts["tutorial_started"],
            "tutorial_completed": counts["tutorial_completed"],
            "game_ends": game_ends,
            "more_tiles_claims": counts["more_tiles_claims"],
            "interstitials": counts["interstitials"],
            "rewarded_videos": counts["rewarded_videos"],
            "tile_offers": counts["tile_offers"],
            "undos": counts["undos"],
            "revenue": round(counts["revenue"], 9),
            "interstitial_times": ";".join("%.1f" % t for t in inter_times),
            "cpu_seconds": round(cpu, 3),
            "command": " ".join(cmd),
        }
        return row
    finally:
        # A failed game's folder stays, so its command line replays it.
        if not keep_dir and status == "ok":
            shutil.rmtree(data_dir, ignore_errors=True)
