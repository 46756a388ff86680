"""Thermaze data generator: pictures, sounds, music and fonts under data/."""
