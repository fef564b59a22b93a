"""An experiment file: variants of remote values, player models, seeds and
game length. Everything is checked against the game's own catalogue before
any game runs, so a typo costs a message, not a night of wasted games."""
import json
import os
import re
import subprocess


class ExperimentError(Exception):
    """A bad experiment file; the message names the entry."""


def read_catalogue(binary):
    """The remote keys (type, default, range) and bot models the binary knows."""
    if not os.path.isfile(binary) or not os.access(binary, os.X_OK):
        raise ExperimentError("game binary %s not found or not executable (build it with `make build`)" % binary)
    try:
        out = subprocess.run([binary, "--catalogue"], capture_output=True, text=True, timeout=30, check=True).stdout
        return json.loads(out)
    except (subprocess.SubprocessError, ValueError) as e:
        raise ExperimentError("game binary %s did not print its catalogue: %s" % (binary, e)) from None


def _check_value(where, key, value, entry):
    kind = entry["type"]
    if kind == "bool":
        if not isinstance(value, bool):
            raise ExperimentError("%s: %s must be true or false, not %r" % (where, key, value))
        return
    if kind == "string":
        if not isinstance(value, str):
            raise ExperimentError("%s: %s must be a string, not %r" % (where, key, value))
        return
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise ExperimentError("%s: %s must be a number, not %r" % (where, key, value))
    if kind == "int" and value != int(value):
        raise ExperimentError("%s: %s must be a whole number, not %r" % (where, key, value))
    lo, hi = entry.get("min"), entry.get("max")
    if (lo is not None and value < lo) or (hi is not None and value > hi):
        raise ExperimentError("%s: %s = %r is outside its range %s .. %s" % (where, key, value, lo, hi))


class Experiment:
    """The parsed file. Games are numbered in a fixed order (variant, model,
    seed), so a stopped run knows which games are done by their numbers."""

    def __init__(self, data, catalogue, binary):
        self.binary = binary
        self.name = data.get("name") or "experiment"
        self.description = data.get("description", "")
        keys = {e["key"]: e for e in catalogue["remote_keys"]}
        models = set(catalogue["bot_models"])
        paces = set(catalogue["bot_paces"])

        known = {"name", "description", "seeds", "first_seed", "placements", "minutes", "models",
                 "pace", "ads", "skip_tutorial", "time_limit_seconds", "baseline", "variants"}
        for k in data:
            if k not in known:
                raise ExperimentError("unknown entry %r (known: %s)" % (k, ", ".join(sorted(known))))

        self.seeds = data.get("seeds", 10)
        self.first_seed = data.get("first_seed", 1)
        for k in ("seeds", "first_seed"):
            v = getattr(self, k)
            if isinstance(v, bool) or not isinstance(v, int) or v < (1 if k == "seeds" else 0):
                raise ExperimentError("%s must be a whole number of %d or more, not %r" % (k, 1 if k == "seeds" else 0, v))

        if ("placements" in data) == ("minutes" in data):
            raise ExperimentError("give the length of a game as either placements or minutes")
        if "placements" in data:
            p = data["placements"]
            if isinstance(p, bool) or not isinstance(p, int) or p < 1:
                raise ExperimentError("placements must be a whole number of 1 or more, not %r" % (p,))
            self.placements, self.frames = p, None
        else:
            m = data["minutes"]
            if isinstance(m, bool) or not isinstance(m, (int, float)) or m <= 0:
                raise ExperimentError("minutes must be a number above 0, not %r" % (m,))
            # The bot plays on until the game time is up.
            self.placements, self.frames = 1_000_000, int(round(m * 60 * 60))

        self.models = data.get("models", ["player"])
        if not isinstance(self.models, list) or not self.models:
            raise ExperimentError("models must be a list of player models: %s" % ", ".join(sorted(models)))
        for m in self.models:
            if m not in models:
                raise ExperimentError("unknown player model %r (known: %s)" % (m, ", ".join(sorted(models))))
        self.pace = data.get("pace", "fast")
        if self.pace not in paces:
            raise ExperimentError("unknown pace %r (known: %s)" % (self.pace, ", ".join(sorted(paces))))
        self.ads = data.get("ads", "fill")
        if self.ads not in ("fill", "nofill", "fail", "slow"):
            raise ExperimentError("ads must be fill, nofill, fail or slow, not %r" % (self.ads,))
        self.skip_tutorial = data.get("skip_tutorial", False)
        if not isinstance(self.skip_tutorial, bool):
            raise ExperimentError("skip_tutorial must be true or false")
        self.time_limit = data.get("time_limit_seconds", 600)
        if isinstance(self.time_limit, bool) or not isinstance(self.time_limit, (int, float)) or self.time_limit <= 0:
            raise ExperimentError("time_limit_seconds must be a number above 0")

        variants = data.get("variants")
        if not isinstance(variants, dict) or not variants:
            raise ExperimentError("variants must map each variant's name to its remote values")
        self.variants = {}
        for name, values in variants.items():
            where = "variant %r" % name
            # Names become folder names of kept games and labels in the report.
            if not re.fullmatch(r"[A-Za-z0-9_][A-Za-z0-9_.-]{0,63}", name):
                raise ExperimentError("%s: a variant's name is letters, digits, '_', '.' or '-' (at most 64)" % where)
            if not isinstance(values, dict):
                raise ExperimentError("%s: its remote values must be an object of key: value" % where)
            for key, value in values.items():
                if key not in keys:
                    raise ExperimentError("%s: unknown remote key %r" % (where, key))
                _check_value(where, key, value, keys[key])
            self.variants[name] = dict(values)
        self.baseline = data.get("baseline", next(iter(self.variants)))
        if self.baseline not in self.variants:
            raise ExperimentError("baseline %r is not one of the variants" % (self.baseline,))

    def game_count(self):
        return len(self.variants) * len(self.models) * self.seeds

    def jobs(self, keep_root=None):
        """Every game's job, in game-number order (a generator: never all at once)."""
        n = 0
        for variant, values in self.variants.items():
            for model in self.models:
                for i in range(self.seeds):
                    seed = self.first_seed + i
                    yield {
                        "game": n, "variant": variant, "model": model, "seed": seed, "values": values,
                        "binary": self.binary, "pace": self.pace, "ads": self.ads,
                        "placements": self.placements, "frames": self.frames,
                        "skip_tutorial": self.skip_tutorial, "time_limit": self.time_limit,
                        "keep_dir": os.path.join(keep_root, variant, model, str(seed)) if keep_root else None,
                    }
                    n += 1


def load(path, binary):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except OSError as e:
        raise ExperimentError("cannot read %s: %s" % (path, e.strerror)) from None
    except ValueError as e:
        raise ExperimentError("%s is not valid JSON: %s" % (path, e)) from None
    if not isinstance(data, dict):
        raise ExperimentError("%s must hold a JSON object" % path)
    return Experiment(data, read_catalogue(binary), binary)
