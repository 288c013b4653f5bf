#!/usr/bin/python3
"""A designer's report on the game's economy: HTML with charts, from campaign runs of the bot.

    tools/campaign_report.py FOLDER                      # plays a seeded campaign of each persona first
    tools/campaign_report.py FOLDER thrifty.jsonl ...    # or reads runs already made (their JSON lines)

A run is the stdout of `hangar24 --headless --autopilot --campaign --persona NAME`: one JSON line per
flight and a summary line. The page (FOLDER/index.html) sets the personas side by side: where the coins
came from and what the planes still to buy cost, which plane was bought at which flight, how the levels
were passed and replayed, the ads seen, and the game time spent per level. Charts are drawn with
matplotlib (Debian: python3-matplotlib).
"""

import argparse
import html
import json
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = [("levels", "levels", "#2b6cb0"), ("daily", "daily reward", "#d69e2e"),
           ("achievements", "achievements", "#38a169"), ("videos", "videos", "#805ad5")]
PERSONA_COLOURS = {"thrifty": "#2b6cb0", "watcher": "#c53030", "default": "#4a5568"}


def read_run(path):
    flights, summary = [], None
    with open(path) as lines:
        for line in lines:
            line = line.strip()
            if not line.startswith("{"):
                continue
            record = json.loads(line)
            if "summary" in record:
                summary = record
            else:
                flights.append(record)
    if summary is None or not flights:
        sys.exit(f"{path}: not a campaign run (no flight lines or no summary line)")
    return {"name": summary.get("persona", os.path.basename(path)), "flights": flights, "summary": summary}


def play(game, persona, seed, folder):
    out = os.path.join(folder, f"{persona}.jsonl")
    with tempfile.TemporaryDirectory() as prefs_folder, open(out, "w") as stdout:
        command = [game, "--headless", "--autopilot", "--campaign", "--fps", "30", "--seed", str(seed),
                   "--prefs", os.path.join(prefs_folder, "prefs.sqlite")]
        if persona != "default":
            command += ["--persona", persona]
        print(f"campaign_report: playing the {persona} campaign", file=sys.stderr)
        subprocess.run(command, stdout=stdout, stderr=subprocess.DEVNULL, check=False)
    return out


def plane_names():
    with open(os.path.join(ROOT, "content", "data", "planes.json")) as f:
        return [(p["name"], p["price"]) for p in json.load(f)["planes"]]


def colour(run, index):
    return PERSONA_COLOURS.get(run["name"], f"C{index}")


def chart_coins(runs, path):
    fig, axes = plt.subplots(1, len(runs), figsize=(6.5 * len(runs), 4.8), sharey=True, squeeze=False)
    for ax, run in zip(axes[0], runs):
        x = [f["flight"] for f in run["flights"]]
        ax.stackplot(x, *[[f["coins"][key] for f in run["flights"]] for key, _, _ in SOURCES],
                     labels=[label for _, label, _ in SOURCES], colors=[c for _, _, c in SOURCES], alpha=0.55)
        ax.plot(x, [f["coins"]["spent"] for f in run["flights"]], color="black", lw=2, ls="--",
                label="spent on planes")
        ax.plot(x, [f["cash"] for f in run["flights"]], color="#e53e3e", lw=2, label="coins held")
        ax.plot(x, [f["needs"] for f in run["flights"]], color="#dd6b20", lw=2, ls=":",
                label="price of the planes still needed")
        ax.set_title(f"{run['name']}: coins earned by source (cumulative)")
        ax.set_xlabel("flight")
        ax.grid(alpha=0.3)
    axes[0][0].set_ylabel("coins")
    axes[0][-1].legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def chart_progress(runs, path):
    names = plane_names()
    fig, ax = plt.subplots(figsize=(11, 5))
    for i, run in enumerate(runs):
        x = [f["flight"] for f in run["flights"]]
        ax.step(x, [f["levels_done"] for f in run["flights"]], where="post", color=colour(run, i), lw=2,
                label=f"{run['name']}: levels complete")
        replays = [f for f in run["flights"] if f.get("replay")]
        ax.scatter([f["flight"] for f in replays], [f["levels_done"] for f in replays], marker="x",
                   color=colour(run, i), s=40, label=f"{run['name']}: replay for coins")
        trials = [f for f in run["flights"] if f.get("trial")]
        ax.scatter([f["flight"] for f in trials], [f["levels_done"] for f in trials], marker="^",
                   facecolors="none", edgecolors=colour(run, i), s=60, label=f"{run['name']}: on a trial")
        for f in run["flights"]:
            if f["bought"] is not None:
                name, price = names[f["bought"]]
                ax.annotate(f"{name}\n{price:,}", (f["flight"], f["levels_done"]), fontsize=7,
                            color=colour(run, i), xytext=(4, -22 if i % 2 else 8), textcoords="offset points")
                ax.plot(f["flight"], f["levels_done"], "o", color=colour(run, i))
    ax.set_xlabel("flight")
    ax.set_ylabel("levels complete")
    ax.set_title("Progress: levels complete over flights, replays, trials and planes bought (dots)")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8, loc="lower right")
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def chart_ads(runs, path):
    kinds = sorted({k for run in runs for k in run["summary"]["videos"]})
    locations = sorted({int(k) for run in runs for k in run["summary"]["interstitials"]})
    fig, (left, right) = plt.subplots(1, 2, figsize=(12, 4.5),
                                      gridspec_kw={"width_ratios": [max(1, len(kinds)), max(1, len(locations))]})
    width = 0.8 / len(runs)
    for i, run in enumerate(runs):
        per10 = 10.0 / len(run["flights"])
        left.bar([k + i * width for k in range(len(kinds))],
                 [run["summary"]["videos"].get(kind, 0) * per10 for kind in kinds], width,
                 color=colour(run, i), label=run["name"])
        right.bar([k + i * width for k in range(len(locations))],
                  [run["summary"]["interstitials"].get(str(loc), 0) * per10 for loc in locations], width,
                  color=colour(run, i), label=run["name"])
    left.set_xticks([k + 0.4 - width / 2 for k in range(len(kinds))], kinds)
    left.set_title("Rewarded videos per 10 flights")
    right.set_xticks([k + 0.4 - width / 2 for k in range(len(locations))], [str(loc) for loc in locations])
    right.set_title("Interstitials per 10 flights, by ad location")
    right.set_xlabel("ad location")
    for ax in (left, right):
        ax.grid(axis="y", alpha=0.3)
        ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def chart_minutes(runs, path):
    fig, ax = plt.subplots(figsize=(12, 4.5))
    width = 0.8 / len(runs)
    for i, run in enumerate(runs):
        first, again = [0.0] * 24, [0.0] * 24
        for f in run["flights"]:
            (again if f.get("replay") else first)[f["level"]] += f["seconds"] / 60.0
        x = [level + 1 - 0.4 + width / 2 + i * width for level in range(24)]
        ax.bar(x, first, width, color=colour(run, i), label=f"{run['name']}: playing the level")
        ax.bar(x, again, width, bottom=first, color=colour(run, i), alpha=0.4,
               label=f"{run['name']}: replaying it for coins")
    ax.set_xticks(range(1, 25))
    ax.set_xlabel("level")
    ax.set_ylabel("game minutes")
    ax.set_title("Game minutes spent per level")
    ax.grid(axis="y", alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def figures(run):
    flights = run["flights"]
    summary = run["summary"]
    videos = sum(summary["videos"].values())
    over = [f for f in flights if f["levels_done"] > 3 and f["needs"] > 0 and f["cash"] > f["needs"]]
    names = plane_names()
    return [
        ("flights to finish the 24 levels", len(flights)),
        ("of them replays for coins", sum(1 for f in flights if f.get("replay"))),
        ("flights on a trial plane", sum(1 for f in flights if f.get("trial"))),
        ("rewarded videos per 10 flights", f"{videos * 10 / len(flights):.1f}"),
        ("interstitials per 10 flights", f"{sum(summary['interstitials'].values()) * 10 / len(flights):.1f}"),
        ("planes bought (at level)", ", ".join(f"{names[f['bought']][0]} ({f['level'] + 1})"
                                               for f in flights if f["bought"] is not None) or "none"),
        ("flights after level 3 holding more than the planes still needed cost", len(over)),
        ("coins from levels / daily / achievements / videos",
         " / ".join(f"{summary['coins'].get(k, 0):,}" for k, _, _ in SOURCES)),
        ("coins spent / held at the end", f"{summary['coins']['spent']:,} / {summary['cash']:,}"),
        ("game hours", f"{summary['game_seconds'] / 3600:.1f}"),
    ]


def write_page(runs, folder):
    charts = [
        ("coins.png", chart_coins, "Where the coins come from, and whether they still matter: a red line "
         "(coins held) above the dotted one (what the planes still needed cost) means coins have stopped "
         "mattering."),
        ("progress.png", chart_progress, "How the levels are passed: flat steps are replays for coins, "
         "triangles are flights on a trial plane, dots the planes bought with their price."),
        ("ads.png", chart_ads, "The ads a player sees for each reward and ad location, per 10 flights."),
        ("minutes.png", chart_minutes, "Game minutes per level, first plays and replays for coins."),
    ]
    for name, draw, _ in charts:
        draw(runs, os.path.join(folder, name))
    rows = []
    labels = [label for label, _ in figures(runs[0])]
    table = [dict(figures(run)) for run in runs]
    for label in labels:
        cells = "".join(f"<td>{html.escape(str(t[label]))}</td>" for t in table)
        rows.append(f"<tr><th>{html.escape(label)}</th>{cells}</tr>")
    heads = "".join(f"<th>{html.escape(run['name'])}</th>" for run in runs)
    sections = "".join(f"<h2>{html.escape(text)}</h2><img src='{name}' alt='{name}'>" for name, _, text in charts)
    page = f"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Hangar 24: the economy, persona by persona</title>
<style>body{{font-family:sans-serif;margin:2em;max-width:1400px}} table{{border-collapse:collapse}}
td,th{{border:1px solid #ccc;padding:4px 10px;text-align:left}} h2{{font-size:1em;font-weight:normal;
margin-top:2em}} img{{max-width:100%}}</style></head><body>
<h1>Hangar 24: the economy, persona by persona</h1>
<table><tr><th></th>{heads}</tr>{''.join(rows)}</table>{sections}
</body></html>
"""
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(page)
    return os.path.join(folder, "index.html")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", help="where index.html and the charts go")
    parser.add_argument("runs", nargs="*", help="campaign outputs (JSON lines); none: play them first")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "hangar24"))
    parser.add_argument("--persona", action="append", help="personas to play (default: thrifty, watcher)")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    paths = args.runs or [play(args.game, p, args.seed, args.folder) for p in args.persona or ["thrifty", "watcher"]]
    print(write_page([read_run(p) for p in paths], args.folder))


if __name__ == "__main__":
    main()
