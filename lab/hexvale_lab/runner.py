"""Runs an experiment's games on this machine's cores or on a Dask cluster,
streaming each finished game's row to the table. Only a bounded window of
games is in flight, so memory stays flat however many games there are; a
stopped run resumes by skipping the game numbers already in the table."""
import csv
import os
import sys
import time
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait

from . import game


class ClusterError(Exception):
    pass


def done_games(table_path, total):
    """A bitmap of the game numbers already in the table (one byte a game)."""
    done = bytearray(total)
    if not os.path.exists(table_path):
        return done
    with open(table_path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            try:
                n = int(row["game"])
            except (KeyError, ValueError):
                continue  # a line cut by a stop
            if 0 <= n < total:
                done[n] = 1
    return done


class Progress:
    """One line on stderr: games done, rate and time left."""

    def __init__(self, total, already, stream=sys.stderr):
        self.total, self.done, self.start = total, already, time.monotonic()
        self.new = 0
        self.stream = stream
        self.tty = stream.isatty()
        self.last = 0.0

    def step(self):
        self.done += 1
        self.new += 1
        now = time.monotonic()
        if self.tty or now - self.last > 5 or self.done == self.total:
            self.last = now
            elapsed = now - self.start
            rate = self.new / elapsed if elapsed > 0 else 0.0
            left = (self.total - self.done) / rate if rate > 0 else 0.0
            width = 30
            filled = int(width * self.done / max(self.total, 1))
            line = "[%s%s] %d/%d games, %.1f games/s, %s left" % (
                "#" * filled, "." * (width - filled), self.done, self.total, rate, _clock(left))
            self.stream.write(("\r" + line) if self.tty else (line + "\n"))
            self.stream.flush()

    def close(self):
        if self.tty:
            self.stream.write("\n")


def _clock(seconds):
    seconds = int(seconds)
    return "%d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def _cut_to_last_line(path):
    """A run stopped mid-write leaves half a row: drop it before appending."""
    if not os.path.exists(path):
        return
    with open(path, "rb+") as f:
        data = f.read()
        if data and not data.endswith(b"\n"):
            f.truncate(data.rfind(b"\n") + 1)


class TableWriter:
    """Appends rows to the CSV table, flushed a row at a time."""

    def __init__(self, path):
        _cut_to_last_line(path)
        new = not os.path.exists(path) or os.path.getsize(path) == 0
        self.file = open(path, "a", newline="", encoding="utf-8")
        self.writer = csv.DictWriter(self.file, fieldnames=game.COLUMNS)
        if new:
            self.writer.writeheader()

    def write(self, row):
        self.writer.writerow(row)
        self.file.flush()

    def close(self):
        self.file.close()


def _pending(experiment, done, keep_root):
    for job in experiment.jobs(keep_root):
        if not done[job["game"]]:
            yield job


def run_local(jobs, workers, on_row):
    """Plays the jobs on `workers` threads, each driving one game process."""
    window = workers * 2
    with ThreadPoolExecutor(max_workers=workers) as pool:
        running = set()
        for job in jobs:
            running.add(pool.submit(game.run_game, job))
            if len(running) >= window:
                finished, running = wait(running, return_when=FIRST_COMPLETED)
                for f in finished:
                    on_row(f.result())
        for f in running:
            on_row(f.result())


def connect(address, timeout=10):
    """A client of the Dask scheduler at address, or a ClusterError that says
    why. "local:N" starts a cluster of N worker processes on this machine's
    loopback, to try the cluster path (and measure it) without a cluster."""
    try:
        from distributed import Client, LocalCluster
    except ImportError:
        raise ClusterError("the cluster needs Dask's distributed package (Debian: python3-distributed)") from None
    if address.startswith("local:"):
        try:
            n = int(address[len("local:"):])
        except ValueError:
            n = 0
        if n < 1:
            raise ClusterError("local:N needs a number of worker processes of 1 or more, not %r" % address)
        cluster = LocalCluster(n_workers=n, threads_per_worker=1, processes=True, host="127.0.0.1",
                               dashboard_address=None)
        client = Client(cluster)
        client.close_cluster = cluster  # closed with the client by run()
        return client
    try:
        return Client(address, timeout=timeout)
    except (OSError, TimeoutError) as e:
        raise ClusterError("cannot reach the Dask scheduler at %s: %s" % (address, e)) from None


def run_cluster(client, jobs, on_row):
    """Plays the jobs as Dask tasks, one game binary each. The game module
    goes to the workers by value, so they need only the binary."""
    import cloudpickle
    from distributed import as_completed

    cloudpickle.register_pickle_by_value(game)
    workers = max(1, sum(client.nthreads().values()))
    window = workers * 2
    it = iter(jobs)
    futures = []
    for job in it:
        futures.append(client.submit(game.run_game, job, pure=False))
        if len(futures) >= window:
            break
    if not futures:
        return
    queue = as_completed(futures)
    for f in queue:
        on_row(f.result())
        f.release()
        job = next(it, None)
        if job is not None:
            queue.add(client.submit(game.run_game, job, pure=False))


def run(experiment, out_dir, workers=None, cluster=None, keep_games=False, stream=sys.stderr):
    """Plays every game not yet in out_dir/results.csv; returns run figures."""
    os.makedirs(out_dir, exist_ok=True)
    table = os.path.join(out_dir, "results.csv")
    total = experiment.game_count()
    _cut_to_last_line(table)
    done = done_games(table, total)
    already = sum(done)
    keep_root = os.path.join(out_dir, "games") if keep_games else None
    client = connect(cluster) if cluster else None

    writer = TableWriter(table)
    progress = Progress(total, already, stream)
    figures = {"games": 0, "placements": 0, "cpu_seconds": 0.0, "failures": []}

    def on_row(row):
        writer.write(row)
        figures["games"] += 1
        figures["placements"] += row["placements"]
        figures["cpu_seconds"] += row["cpu_seconds"]
        if row["status"] != "ok":
            figures["failures"].append(row)
            stream.write("\ngame %d (%s, %s, seed %d): %s\n  replay: %s\n" % (
                row["game"], row["variant"], row["model"], row["seed"], row["status"], row["command"]))
        progress.step()

    start = time.monotonic()
    try:
        jobs = _pending(experiment, done, keep_root)
        if client is not None:
            run_cluster(client, jobs, on_row)
        else:
            run_local(jobs, workers or os.cpu_count() or 1, on_row)
    finally:
        writer.close()
        progress.close()
        if client is not None:
            client.close()
            if getattr(client, "close_cluster", None) is not None:
                client.close_cluster.close()
    figures["wall_seconds"] = time.monotonic() - start
    figures["skipped"] = already
    return figures
