"""The game's English for its Chinese texts, from the translations it ships, for the plays written in Chinese."""

import json
from pathlib import Path

DATA = Path(__file__).resolve().parents[2] / "data"


def records(path):
    return {record["key"]: record["value"] for record in json.loads(path.read_text(encoding="utf-8"))["records"]}


def english_of_texts():
    """Chinese to English for the document "UI", the scripts and the collection; the puzzles have their own."""
    source_ui = records(DATA / "Text/UI.json")
    english_ui = records(DATA / "Localization/en/Text/UI.json")
    english = {value: english_ui[key] for key, value in source_ui.items() if english_ui.get(key)}
    for script in (DATA / "Localization/en/Text/Scripts").glob("*.json"):
        english.update({key: value for key, value in records(script).items() if value})
    # A host's topic may share its Chinese with a collection item, yet not its English: the host's holds.
    items = json.loads((DATA / "Localization/en/Config/InventoryConfigL18N.json").read_text(encoding="utf-8"))
    for item_id, row in json.loads((DATA / "Config/InventoryConfig.json").read_text(encoding="utf-8")).items():
        for detail, translated in zip(row.get("details", []), items.get(item_id, {}).get("details", [])):
            english.setdefault(detail["desc"], translated)
        if item_id in items:
            english.setdefault(row["title"], items[item_id]["title"])
    return english
