// Content: data files, scene builders and procedural models.
